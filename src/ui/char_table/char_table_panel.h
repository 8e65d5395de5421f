#pragma once
// The character table: all 128 slots as buttons in twelve columns, each with a
// thumbnail of its glyph above its display character. A press selects a slot;
// dragging one button onto another asks for the two glyphs to be swapped. The
// panel never changes the font itself: it reports what the user did through
// its signals and draws what the editor hands it.

#include "model/font_data.h"
#include "model/palettes.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QImage>
#include <QPoint>
#include <QString>

#include <optional>
#include <unordered_map>
#include <vector>

class QGridLayout;
class QMouseEvent;
class QPaintEvent;
class QResizeEvent;

namespace tvc {

class CharButton;

class CharTablePanel : public QGroupBox {
    Q_OBJECT
public:
    explicit CharTablePanel(QWidget* parent = nullptr);

    // Full build: shows the whole font on the 128 buttons (12 columns),
    // thumbnails lit in `ink` (palette colour 2) on black, `selected_slot`
    // highlighted. The first build makes the buttons; later ones keep them
    // and rewrite what changed.
    void update_char_grid(const FontData& font, Rgb ink, int selected_slot);
    // Replaces one thumbnail; ignores a slot without a button.
    void refresh_single_char_thumbnail(int idx, const Glyph& glyph, Rgb ink);
    // Moves the selection highlight: the button of the slot selected so far
    // back to normal, the new slot's marked (each only if that button
    // exists). A drag restores its hover highlight against this slot too.
    void move_selection_highlight(int slot);
    int button_count() const;
    // The title shrinks to the room it has (fit_title), so the buttons alone
    // set the panel's least width.
    QSize minimumSizeHint() const override;
    // The slot the table shows as selected; -1 before the first build.
    int selected_slot() const { return selected_slot_; }

    // What the table shows and where a gesture stands, for whoever checks it.
    QWidget* grid_frame() const { return char_grid_frame; }
    // The button of each slot (index = slot); empty before the first build.
    const std::vector<QAbstractButton*>& buttons() const { return char_buttons; }
    // The 16x16 thumbnail of each slot (index = slot).
    const std::vector<QImage>& thumbnails() const { return char_images; }
    // The slot of one of the table's buttons.
    std::optional<int> slot_of(const QWidget* button) const;
    std::optional<int> drag_source() const { return drag_src_idx; }
    std::optional<int> drag_hover() const { return drag_hover_idx; }
    bool dragging() const { return is_dragging; }

Q_SIGNALS:
    // A left press on a button, or an arrow key while the table has the
    // focus (CharTableKeys): the slot is to be selected at once.
    void slot_pressed(int slot);
    // A drop of slot_a onto slot_b. The receiver swaps and selects slot_b
    // before returning; the panel then restores its hover highlight against
    // that selection.
    void swap_requested(int slot_a, int slot_b);
    // The drag's hover message, or "Húzás megszakítva." for a drop elsewhere.
    void status_message(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The window's scale gives the title's wanted size (the scaledPointSize
    // property, apply_font_scale); a new width may leave it too little room.
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // The labelled frame with its title, drawn from a style sheet by a child
    // as large as the panel beneath the grid area. The panel itself has no
    // style sheet, so the grid's 128 buttons sit outside every one: Qt's
    // style sheet style keeps several kilobytes of rules and caches for each
    // widget it styles, a megabyte for the table.
    QGroupBox* border_ = nullptr;
    QWidget* char_grid_frame;
    std::vector<QAbstractButton*> char_buttons; // index = slot
    std::vector<QImage> char_images;            // 16x16 thumbnails, index = slot
    std::unordered_map<const QWidget*, int> btn_to_slot_map;
    std::optional<int> drag_src_idx, drag_hover_idx;
    bool is_dragging = false;
    int drag_start_x = 0, drag_start_y = 0;

    void on_char_btn_press(const QMouseEvent& event, int slot_idx);
    void on_char_btn_motion(const QMouseEvent& event);
    void on_char_btn_release(const QMouseEvent& event);

    // The table slot whose button is under a screen point, if any.
    std::optional<int> slot_at(QPoint global_pos) const;
    // Gives a slot's button its resting background: selected or normal.
    void restore_look(int slot);
    void create_buttons();
    CharButton* button_at(int slot) const;
    void show_thumbnail(int slot, const Glyph& glyph, Rgb ink);

    // The title in the largest font, up to the wanted size, that leaves
    // TITLE_SPARE pixels before the frame's corner at the panel's width; its
    // text stays whole.
    void fit_title();
    bool title_fits(const QFont& font) const;

    QGridLayout* grid_;
    int title_points_ = 0;
    int selected_slot_ = -1;
    // The font and ink of the thumbnails on the buttons; no ink once a
    // one-slot refresh used another.
    FontData shown_font_{};
    std::optional<Rgb> shown_ink_;
};

} // namespace tvc
