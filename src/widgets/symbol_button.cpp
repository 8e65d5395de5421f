/*
 * Lets the style draw an empty push button, then paints the label over it through a cached
 * PictographText. label_size() measures that same label, and size_around() has the style add
 * border and padding. The width in characters is a lower bound on the size hint, so a longer text
 * still widens the button.
 */
#include "widgets/symbol_button.h"

#include "widgets/pictographs.h"
#include "widgets/ui_style.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>

#include <algorithm>

namespace tvc {

SymbolButton::SymbolButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {}

QString SymbolButton::symbol() const {
    const QString t = text();
    if (!starts_with_symbol(t))
        return {};
    // A character beyond U+FFFF, such as "📋", takes two QChars, and both halves are kept.
    return t.left(t.at(0).isHighSurrogate() ? 2 : 1);
}

QSize SymbolButton::label_size() const {
    const QSize size = label_.text(text(), font(), this).size();
    return {size.width(), QFontMetrics(font()).height()};
}

void SymbolButton::set_width_chars(int chars) {
    width_chars_ = chars;
    setSizePolicy(chars > 0 ? QSizePolicy::Fixed : QSizePolicy::Preferred,
                  sizePolicy().verticalPolicy());
    // Going from 8 to 10 characters leaves the policy as it was, and setSizePolicy() then tells
    // the layout nothing, so it is told here.
    updateGeometry();
}

QSize SymbolButton::size_around(const QSize& label) const {
    ensurePolished();
    QStyleOptionButton option;
    initStyleOption(&option);
    return style()->sizeFromContents(QStyle::CT_PushButton, &option, label, this);
}

int SymbolButton::width_chars_px() const {
    return size_around(QSize(width_in_chars(font(), width_chars_), label_size().height())).width();
}

bool SymbolButton::text_fits_width_chars() const {
    return label_size().width() <= width_in_chars(font(), width_chars_);
}

QSize SymbolButton::sizeHint() const {
    QSize size = size_around(label_size());
    if (width_chars_ > 0)
        size.setWidth(std::max(size.width(), width_chars_px()));
    return size.expandedTo(minimumSize());
}

QSize SymbolButton::minimumSizeHint() const {
    return sizeHint();
}

void SymbolButton::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // Without this the style would draw the text too, beneath the label painted below.
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButton, option);

    const QRect area = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    label_.text(text(), font(), this)
        .draw(painter, area, Qt::AlignCenter, palette().color(QPalette::ButtonText));
}

} // namespace tvc
