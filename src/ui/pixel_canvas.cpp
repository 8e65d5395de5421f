#include "ui/pixel_canvas.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace tvc {

namespace {

const QColor BACKGROUND(0x0a, 0x0a, 0x0c);
const QColor UNLIT(0x12, 0x12, 0x14);
const QColor OUTLINE(0x2a, 0x2a, 0x2e);

} // namespace

PixelCanvas::PixelCanvas(QWidget* parent) : QWidget(parent) {
    setFixedSize(SIZE, SIZE);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PixelCanvas::show_glyph(const Glyph& glyph, const QColor& lit) {
    glyph_ = glyph;
    lit_ = lit;
    update();
}

void PixelCanvas::set_cell(int pixels) {
    cell_ = pixels;
    setFixedSize(cell_ * GLYPH_COLUMNS, cell_ * GLYPH_ROWS);
    update();
}

int PixelCanvas::cell_of(double coordinate) const {
    return static_cast<int>(std::floor(coordinate / cell_));
}

bool PixelCanvas::cell_at(const QMouseEvent& event, int& c, int& r) const {
    c = cell_of(event.position().x());
    r = cell_of(event.position().y());
    return is_valid_cell(c, r);
}

void PixelCanvas::on_pixel_click(const QMouseEvent& event) {
    int c, r;
    if (cell_at(event, c, r))
        Q_EMIT pixel_toggle_requested(c, r);
}

void PixelCanvas::on_pixel_drag_draw(const QMouseEvent& event) {
    int c, r;
    if (cell_at(event, c, r))
        Q_EMIT pixel_set_requested(c, r, true);
}

void PixelCanvas::on_pixel_right_click(const QMouseEvent& event) {
    int c, r;
    if (cell_at(event, c, r))
        Q_EMIT pixel_set_requested(c, r, false);
}

void PixelCanvas::on_pixel_drag_erase(const QMouseEvent& event) {
    int c, r;
    if (cell_at(event, c, r))
        Q_EMIT pixel_set_requested(c, r, false);
}

// Every press opens a stroke of its own, also a second button pressed while
// the first is held; a stroke ends when no button is held any more.
void PixelCanvas::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton && event->button() != Qt::RightButton)
        return;
    Q_EMIT stroke_started();
    if (event->button() == Qt::LeftButton)
        on_pixel_click(*event);
    else
        on_pixel_right_click(*event);
}

void PixelCanvas::mouseReleaseEvent(QMouseEvent* event) {
    if ((event->buttons() & (Qt::LeftButton | Qt::RightButton)) == 0)
        Q_EMIT stroke_finished();
}

// Motion reports arrive only while a button is held, also outside the grid
// once the press happened on it; each report is handled by itself.
void PixelCanvas::mouseMoveEvent(QMouseEvent* event) {
    if (event->buttons() & Qt::LeftButton)
        on_pixel_drag_draw(*event);
    if (event->buttons() & Qt::RightButton)
        on_pixel_drag_erase(*event);
}

// Each cell fills its own square (35 x 35 pixels at the normal size), its
// 1-pixel outline on the cell's outermost pixels, so that column 7 and row 7
// keep their right and bottom edges inside the canvas (a pen rectangle of width w covers w + 1
// pixels).
void PixelCanvas::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), BACKGROUND);
    p.setPen(QPen(OUTLINE, 1));
    for (int r = 0; r < GLYPH_ROWS; ++r)
        for (int c = 0; c < GLYPH_COLUMNS; ++c) {
            p.setBrush(glyph_pixel(glyph_, c, r) ? lit_ : UNLIT);
            p.drawRect(cell_ * c, cell_ * r, cell_ - 1, cell_ - 1);
        }
}

} // namespace tvc
