#pragma once
// The bottom panel of the editor: the font shown as a four-colour TVC text
// scroller, with the text field, the palette list and the start/stop button.
// It reads the editor's font buffer and palette name afresh for every frame
// and renders one on every text change; the window renders one after every
// font or palette change. A 20 ms one-shot timer, re-armed by every tick,
// moves the text while it runs; while it stands still the timer sleeps.

#include "model/font_data.h"
#include "scroller/scroll_text.h"

#include <QGroupBox>
#include <QImage>
#include <QString>
#include <QTimer>

#include <cstdint>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace tvc {

class ScrollCanvas;

class ScrollerPanel : public QGroupBox {
    Q_OBJECT
public:
    // `font` and `palette_name` belong to the editor and outlive the panel.
    ScrollerPanel(const FontData& font, const QString& palette_name, QWidget* parent = nullptr);

    const QString& scroll_text() const { return scroll_text_; }
    std::int64_t scroll_x() const { return scroll_x_; }
    void set_scroll_x(std::int64_t x) { scroll_x_ = x; }
    int scroll_speed() const { return scroll_speed_; }
    bool is_scroll_running() const { return is_scroll_running_; }
    // The 800x44 picture of the last frame.
    const QImage& scroller_photo() const { return scroller_photo_; }

    // Draws the frame of the current text, position, palette and font.
    void render_scroller_frame();
    // Takes the whole text of the field and renders; the position stays.
    void on_scroll_text_change();
    void toggle_scroller();
    // Lets the ticks begin; called once, after the first frame. The timer is
    // armed now if the scroller runs, otherwise when it is started.
    void start_scroller_loop();
    // The tick: renders, advances and re-arms while running; does nothing
    // while stopped.
    void loop();

    ScrollCanvas* scroll_canvas = nullptr;
    QLineEdit* txt_scroller_input = nullptr;
    QComboBox* cmb_palette = nullptr;
    QPushButton* btn_pause = nullptr;

Q_SIGNALS:
    void status_message(const QString& text);
    void palette_chosen(const QString& name);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build_controls();
    void show_button_state();

    const FontData& font_;
    const QString& palette_name_;
    QString scroll_text_;
    ScrollText prepared_text_;
    std::int64_t scroll_x_ = 0;
    int scroll_speed_ = 2;
    bool is_scroll_running_ = false;
    bool loop_started_ = false;
    QImage frame_;      // 133x8, the frame on screen
    QImage next_frame_; // 133x8, the frame being drawn
    QImage scroller_photo_;
    // A child of the panel (object name "scroller_timer").
    QTimer tick_timer_;
};

} // namespace tvc
