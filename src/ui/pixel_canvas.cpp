#include "ui/pixel_canvas.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace tvc {

namespace {

const QColor UNLIT(0x12, 0x12, 0x14);
const QColor OUTLINE(0x2a, 0x2a, 0x2e);
// The keyboard cursor: a bright ring with a dark one inside it, so that it
// shows on lit cells of every palette and on unlit ones alike.
const QColor CURSOR_RING(0xff, 0x40, 0xff);
const QColor CURSOR_INNER(0x00, 0x00, 0x00);
constexpr int CURSOR_INSET = 3;
constexpr int CURSOR_RING_WIDTH = 2;

} // namespace

PixelCanvas::PixelCanvas(QWidget* parent) : QWidget(parent) {
    setFixedSize(SIZE, SIZE);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
}

QRect PixelCanvas::cursor_rect() const {
    return {cell_ * cursor_c_ + CURSOR_INSET, cell_ * cursor_r_ + CURSOR_INSET,
            cell_ - 1 - 2 * CURSOR_INSET, cell_ - 1 - 2 * CURSOR_INSET};
}

void PixelCanvas::move_cursor_to(int c, int r) {
    if (!is_valid_cell(c, r) || (c == cursor_c_ && r == cursor_r_))
        return;
    cursor_c_ = c;
    cursor_r_ = r;
    update();
}

// Arrows stop at the grid's edges; Space toggles as a left press does. Keys
// with Control or Alt go on to the window's shortcuts.
void PixelCanvas::keyPressEvent(QKeyEvent* event) {
    if (event->modifiers() & ~Qt::KeypadModifier) {
        QWidget::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Left:
        move_cursor_to(cursor_c_ - 1, cursor_r_);
        break;
    case Qt::Key_Right:
        move_cursor_to(cursor_c_ + 1, cursor_r_);
        break;
    case Qt::Key_Up:
        move_cursor_to(cursor_c_, cursor_r_ - 1);
        break;
    case Qt::Key_Down:
        move_cursor_to(cursor_c_, cursor_r_ + 1);
        break;
    case Qt::Key_Space:
        Q_EMIT pixel_toggle_requested(cursor_c_, cursor_r_);
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void PixelCanvas::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    update();
}

void PixelCanvas::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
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
    if (!cell_at(event, c, r))
        return;
    move_cursor_to(c, r);
    Q_EMIT pixel_toggle_requested(c, r);
}

void PixelCanvas::on_pixel_drag_draw(const QMouseEvent& event) {
    int c, r;
    if (cell_at(event, c, r))
        Q_EMIT pixel_set_requested(c, r, true);
}

void PixelCanvas::on_pixel_right_click(const QMouseEvent& event) {
    int c, r;
    if (!cell_at(event, c, r))
        return;
    move_cursor_to(c, r);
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
// keep their right and bottom edges inside the canvas. The cells cover the
// whole canvas (its size is eight cells each way): the outline colour goes
// under all of them at once and each cell fills its inside, plain rectangle
// fills that cost far less than 64 outlined rectangles.
void PixelCanvas::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), OUTLINE);
    for (int r = 0; r < GLYPH_ROWS; ++r)
        for (int c = 0; c < GLYPH_COLUMNS; ++c)
            p.fillRect(cell_ * c + 1, cell_ * r + 1, cell_ - 2, cell_ - 2,
                       glyph_pixel(glyph_, c, r) ? lit_ : UNLIT);
    if (!hasFocus())
        return;
    const QRect ring = cursor_rect();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(CURSOR_RING, CURSOR_RING_WIDTH, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    // A pen of width 2 straddles the rectangle's edge: the ring covers the
    // outline's pixels and the one inside them.
    p.drawRect(ring.adjusted(1, 1, 0, 0));
    p.setPen(QPen(CURSOR_INNER, 1));
    p.drawRect(ring.adjusted(CURSOR_RING_WIDTH, CURSOR_RING_WIDTH, -CURSOR_RING_WIDTH,
                             -CURSOR_RING_WIDTH));
}

} // namespace tvc
