#include "scroll_canvas.h"

#include "scroller_frame.h"

#include <QColor>
#include <QPainter>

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
    photo_ = photo;
    update();
}

QSize ScrollCanvas::sizeHint() const {
    return {VIEW_WIDTH + 2 * BORDER, VIEW_HEIGHT + 2 * BORDER};
}

// The window decides how narrow it may get; the canvas only keeps its height.
QSize ScrollCanvas::minimumSizeHint() const {
    return {2 * BORDER, VIEW_HEIGHT + 2 * BORDER};
}

void ScrollCanvas::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), BACKGROUND);
    if (!photo_.isNull()) {
        p.setClipRect(rect().adjusted(BORDER, BORDER, -BORDER, -BORDER));
        p.drawImage(QPoint(BORDER, BORDER), photo_);
        p.setClipping(false);
    }
    p.setPen(HIGHLIGHT);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace tvc
