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
    // The side of the grid's cells in pixels.
    void set_cell_size(int pixels);

Q_SIGNALS:
    // The grid's requests, passed on (PixelCanvas).
    void stroke_started();
    void stroke_finished();
    void pixel_toggle_requested(int c, int r);
    void pixel_set_requested(int c, int r, bool lit);

private:
    QFrame* build_toolbar();
    QFrame* build_dpad();
    QGroupBox* build_align_box();

    QLabel* lbl_selected_char;
    PixelCanvas* pixel_canvas;
};

} // namespace tvc
