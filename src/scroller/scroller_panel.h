#pragma once
// The bottom panel of the editor: the font shown as a four-colour TVC text
// scroller, with the text field, the palette list and the start/stop button.
// The window hands it the font and the palette with every frame it asks for
// after an edit or a palette change; the panel keeps copies of both for the
// frames of its own, on every text change and on the ticks of the 20 ms
// one-shot timer that moves the text while it runs (while it stands still the
// timer sleeps). Its widgets are found by their object names:
// txt_scroller_input, cmb_palette, btn_pause and scroll_canvas.

#include "model/font_data.h"
#include "model/palettes.h"
#include "scroller/scroll_text.h"

#include <QGroupBox>
#include <QImage>
#include <QString>
#include <QTimer>

#include <chrono>
#include <cstdint>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace tvc {

class ScrollCanvas;

class ScrollerPanel : public QGroupBox {
    Q_OBJECT
public:
    // The first font and palette; the list shows the palette as chosen.
    ScrollerPanel(const FontData& font, const Palette& palette, QWidget* parent = nullptr);

    const QString& scroll_text() const { return scroll_text_; }
    std::int64_t scroll_x() const { return scroll_x_; }
    void set_scroll_x(std::int64_t x) { scroll_x_ = x; }
    int scroll_speed() const { return scroll_speed_; }
    bool is_scroll_running() const { return is_scroll_running_; }
    // The 800x44 picture of the last frame.
    const QImage& scroller_photo() const { return scroller_photo_; }

    // Takes the font and the palette, then draws the frame of the current
    // text and position in them.
    void render_scroller_frame(const FontData& font, const Palette& palette);
    // Takes the whole text of the field and renders; the position stays.
    void on_scroll_text_change();
    void toggle_scroller();
    // Shows the palette as the list's choice, as when chosen elsewhere (the
    // menu); nothing is rendered or reported.
    void show_palette_choice(const QString& name);
    // Lets the ticks begin; called once, after the first frame. The timer is
    // armed now if the scroller runs, otherwise when it is started.
    void start_scroller_loop();
    // One tick: renders and advances while running; does nothing while
    // stopped.
    void loop();

Q_SIGNALS:
    void status_message(const QString& text);
    void palette_chosen(const QString& name);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build_controls();
    void show_button_state();
    // The frame of the current text and position in the kept font and palette.
    void render_current_frame();

    // The ticks of a running scroller come every 20 ms, but only one in
    // three moves the picture; the timer wakes the window only for the ticks
    // that do and runs the ticks in between at that moment (see the .cpp).
    void run_armed_ticks();
    void start_ticks();
    void catch_up_ticks();
    void render_between_ticks();
    void arm_timer();
    int ticks_to_next_change() const;

    ScrollCanvas* scroll_canvas = nullptr;
    QLineEdit* txt_scroller_input = nullptr;
    QComboBox* cmb_palette = nullptr;
    QPushButton* btn_pause = nullptr;

    FontData font_;
    Palette palette_;
    QString scroll_text_;
    ScrollText prepared_text_;
    std::int64_t scroll_x_ = 0;
    int scroll_speed_ = 2;
    bool is_scroll_running_ = false;
    bool loop_started_ = false;
    std::int64_t rendered_x_ = 0; // the position of the frame on screen
    // The ticks the armed timer stands for, and when the last tick ran.
    int ticks_armed_ = 0;
    std::chrono::steady_clock::time_point last_tick_;
    QImage frame_;      // 133x8, the frame on screen
    QImage next_frame_; // 133x8, the frame being drawn
    QImage scroller_photo_;
    // A child of the panel (object name "scroller_timer").
    QTimer tick_timer_;
};

} // namespace tvc
