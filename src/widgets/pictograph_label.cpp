/*
 * Measures and paints a label through one cached PictographText, leaving only the frame to QFrame.
 * sizeHint() adds margin, indent and contents margins to the text block, and paintEvent() takes
 * margin and indent off the contents rectangle, so the two must change together. Both fetch the
 * layout through text_, so painting can reuse what measuring made.
 */
#include "widgets/pictograph_label.h"

#include "widgets/pictographs.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyle>

namespace tvc {

PictographLabel::PictographLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    // Keeps QLabel from treating the text as markup, which the drawing here would show as raw
    // characters.
    setTextFormat(Qt::PlainText);
}

int PictographLabel::indent_px() const {
    if (indent() >= 0 || frameWidth() == 0)
        return indent();
    // With an "x" 7 pixels wide and a margin of 1, this gives 7 / 2 - 1 = 2; sizeHint() reserves 7
    // - 2 = 5 in the same case.
    return fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 - margin();
}

QSize PictographLabel::sizeHint() const {
    ensurePolished();
    const QSize text = text_.text(this->text(), font(), this).size();
    int h_extra = 2 * margin();
    int v_extra = h_extra;
    const int indent_room = indent() < 0 && frameWidth() != 0
                                ? fontMetrics().horizontalAdvance(QLatin1Char('x')) - margin() * 2
                                : indent();
    const Qt::Alignment align = QStyle::visualAlignment(layoutDirection(), alignment());
    if (indent_room > 0) {
        if (align & (Qt::AlignLeft | Qt::AlignRight))
            h_extra += indent_room;
        if (align & (Qt::AlignTop | Qt::AlignBottom))
            v_extra += indent_room;
    }
    const QMargins m = contentsMargins();
    return QSize(text.width() + h_extra + m.left() + m.right(),
                 text.height() + v_extra + m.top() + m.bottom())
        .expandedTo(minimumSize());
}

QSize PictographLabel::minimumSizeHint() const {
    return sizeHint();
}

void PictographLabel::paintEvent(QPaintEvent* event) {
    // The frame only: the text is drawn here, not by QLabel.
    QFrame::paintEvent(event); // NOLINT(bugprone-parent-virtual-call)
    QPainter painter(this);
    QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    // Swaps left and right in right-to-left layouts, so the indent lands on the side where the
    // text is drawn.
    const Qt::Alignment align = QStyle::visualAlignment(layoutDirection(), alignment());
    const int m = indent_px();
    if (m > 0) {
        if (align & Qt::AlignLeft)
            area.setLeft(area.left() + m);
        if (align & Qt::AlignRight)
            area.setRight(area.right() - m);
        if (align & Qt::AlignTop)
            area.setTop(area.top() + m);
        if (align & Qt::AlignBottom)
            area.setBottom(area.bottom() - m);
    }
    text_.text(text(), font(), this)
        .draw(painter, area, int(align), palette().color(foregroundRole()));
}

} // namespace tvc
