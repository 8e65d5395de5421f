/*
 * Elides the label's text in the middle at each paint, from the width it has then, so a resize
 * leaves nothing stale; minimumSizeHint() tells the layout how far it may shrink.
 */
#include "widgets/elided_label.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyle>

#include <algorithm>

namespace tvc {

namespace {
// What remains visible at the narrowest: a few characters around the "…".
const QString NARROWEST = QStringLiteral("MMM…MMM");
} // namespace

ElidedLabel::ElidedLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    setSizePolicy(QSizePolicy::Preferred, sizePolicy().verticalPolicy());
}

QString ElidedLabel::shown_text() const {
    return fontMetrics().elidedText(text(), Qt::ElideMiddle, contentsRect().width());
}

QSize ElidedLabel::minimumSizeHint() const {
    const QSize whole = QLabel::minimumSizeHint();
    const QMargins margins = contentsMargins();
    const int narrow =
        fontMetrics().horizontalAdvance(NARROWEST) + margins.left() + margins.right();
    // The smaller of the two, so a short text asks for no more than itself: with 30 for the whole
    // text and 80 for the sample, the minimum is 30.
    return {std::min(whole.width(), narrow), whole.height()};
}

void ElidedLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    drawFrame(&painter);
    style()->drawItemText(&painter, contentsRect(), int(alignment()) | Qt::TextSingleLine,
                          palette(), isEnabled(), shown_text(), foregroundRole());
}

} // namespace tvc
