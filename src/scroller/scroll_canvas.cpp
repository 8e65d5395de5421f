#include "scroll_canvas.h"

#include "scroller_frame.h"

#include <QColor>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>

namespace tvc {

namespace {
constexpr int BORDER = 1;
const QColor BACKGROUND(0x00, 0x00, 0x00);
const QColor HIGHLIGHT(0x44, 0x44, 0x48);
} // namespace

ScrollCanvas::ScrollCanvas(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void ScrollCanvas::show_photo(const QImage& photo) {
    const bool same_area = photo_ && photo_->size() == photo.size();
    photo_ = &photo;
    if (same_area)
        update(QRect(QPoint(BORDER, BORDER), photo.size()) & picture_area());
    else
        update();
}

QRect ScrollCanvas::picture_area() const {
    return rect().adjusted(BORDER, BORDER, -BORDER, -BORDER);
}

QSize ScrollCanvas::sizeHint() const {
    return {VIEW_WIDTH + 2 * BORDER, VIEW_HEIGHT + 2 * BORDER};
}

// The window decides how narrow it may get; the canvas only keeps its height.
QSize ScrollCanvas::minimumSizeHint() const {
    return {2 * BORDER, VIEW_HEIGHT + 2 * BORDER};
}

// Draws only what the paint event asks for: the picture where it lies, the
// black background to its right and below, the border where the event
// reaches the edge.
void ScrollCanvas::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    const QRect inside = picture_area();
    const QRect dirty = event->rect();
    QRect picture;
    if (photo_ && !photo_->isNull()) {
        picture = QRect(QPoint(BORDER, BORDER), photo_->size()) & inside;
        const QRect shown = picture & dirty;
        if (!shown.isEmpty())
            p.drawImage(shown.topLeft(), *photo_, shown.translated(-BORDER, -BORDER));
    }
    const QRegion background = QRegion(inside & dirty) - QRegion(picture);
    for (const QRect& r : background)
        p.fillRect(r, BACKGROUND);
    if (!inside.contains(dirty)) {
        p.setPen(HIGHLIGHT);
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

} // namespace tvc
