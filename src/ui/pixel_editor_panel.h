#pragma once
// The left panel of the window, `left_frame`: the selection label, the pixel
// grid, the toolbar, the direction pad, the alignment box and the hint. It only
// shows and reports; the editor finds its buttons by their object names
// (btn_undo, btn_invert, ...) and wires them to the model's operations.

#include "model/font_data.h"

#include <QGroupBox>
#include <QString>

class QColor;
class QFrame;
class QLabel;
class QPushButton;

namespace tvc {

class PixelCanvas;

// "Kiválasztva: Slot [33] / ASCII [65] 'A'" for slots 0..95,
// "Kiválasztva: Slot [96] 'á' (Kis á)" for the accented letters and icons.
QString selection_label_text(int slot);

class PixelEditorPanel : public QGroupBox {
    Q_OBJECT
public:
    explicit PixelEditorPanel(QWidget* parent = nullptr);

    // The selection label's text for the slot.
    void show_selection(int slot);
    // Redraws the grid: lit cells in `lit`.
    void show_glyph(const Glyph& glyph, const QColor& lit);

Q_SIGNALS:
    // The grid's requests, passed on (PixelCanvas).
    void pixel_toggle_requested(int c, int r);
    void pixel_set_requested(int c, int r, bool lit);

private:
    void build_toolbar();
    void build_dpad();
    void build_align_box();
    void name_buttons();

    QLabel* lbl_selected_char;
    QFrame* pixel_canvas_border; // the 2-pixel highlight ring around the grid
    PixelCanvas* pixel_canvas;

    QFrame* tool_frame1;
    QPushButton* btn_undo;
    QPushButton* btn_invert;
    QPushButton* btn_copy;
    QPushButton* btn_paste;
    QPushButton* btn_clear;

    QFrame* dpad_frame;
    QPushButton* btn_mirror_h;
    QPushButton* btn_up;
    QPushButton* btn_mirror_v;
    QPushButton* btn_left;
    QPushButton* btn_center;
    QPushButton* btn_right;
    QPushButton* btn_align_bottom;
    QPushButton* btn_down;
    QPushButton* btn_base_letter;

    QGroupBox* align_box;
    QFrame* align_row1;
    QFrame* align_row2;
    QPushButton* btn_align_lower;
    QPushButton* btn_align_upper;
    QPushButton* btn_align_all;

    QLabel* lbl_hint;
};

} // namespace tvc
