#pragma once
// The 8x8 pixel grid of the selected glyph, 35-pixel cells (fewer in a window
// shrunk to fit a small screen), and its four mouse handlers. The canvas draws
// what it is given and reports which cell the user pressed or dragged over, and
// where a stroke (press, drag, release) begins and ends; it never changes the
// font itself.
//
// It also takes the keyboard focus: the arrow keys then move a cursor over
// the cells and Space toggles the pixel under it. The cursor is an outline
// inside its cell, so that the pixel's own colour stays visible, drawn only
// while the grid has the focus; a press on a cell moves it there.

#include "model/font_data.h"

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QWidget>

class QKeyEvent;
class QMouseEvent;

namespace tvc {

class PixelCanvas : public QWidget {
    Q_OBJECT
public:
    // The normal cell and grid.
    static constexpr int CELL = 35;
    static constexpr int SIZE = CELL * GLYPH_COLUMNS; // 280

    explicit PixelCanvas(QWidget* parent = nullptr);

    // Redraws all 64 cells: lit ones in `lit`, the others in #121214.
    void show_glyph(const Glyph& glyph, const QColor& lit);

    const Glyph& shown_glyph() const { return glyph_; }
    // The cell of the keyboard cursor.
    QPoint cursor_cell() const { return {cursor_c_, cursor_r_}; }
    // The cursor's outline in the canvas, drawn while the grid has the focus.
    QRect cursor_rect() const;

    // The side of one cell in pixels; the canvas is eight of them each way.
    int cell() const { return cell_; }
    void set_cell(int pixels);

    // Column or row of a canvas coordinate, rounded towards minus infinity, so
    // that -1 gives -1 (outside the grid) rather than 0.
    int cell_of(double coordinate) const;

    void on_pixel_click(const QMouseEvent& event);
    void on_pixel_drag_draw(const QMouseEvent& event);
    void on_pixel_right_click(const QMouseEvent& event);
    void on_pixel_drag_erase(const QMouseEvent& event);

Q_SIGNALS:
    // Before the pixel of a press; after the release of the last button held.
    void stroke_started();
    void stroke_finished();
    void pixel_toggle_requested(int c, int r);
    void pixel_set_requested(int c, int r, bool lit);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // The cell under the event, when it lies on the grid.
    bool cell_at(const QMouseEvent& event, int& c, int& r) const;

    void move_cursor_to(int c, int r);

    int cell_ = CELL;
    Glyph glyph_{};
    QColor lit_{Qt::white};
    int cursor_c_ = 0;
    int cursor_r_ = 0;
};

} // namespace tvc
