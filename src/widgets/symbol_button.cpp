#include "widgets/symbol_button.h"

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
    return t.left(t.at(0).isHighSurrogate() ? 2 : 1);
}

QFont SymbolButton::symbol_font() const {
    QFont f = font();
    f.setFamilies(
        installed_families({QStringLiteral("Noto Color Emoji"), QStringLiteral("Segoe UI Emoji"),
                            QStringLiteral("Apple Color Emoji")}) +
        font().families());
    return f;
}

QSize SymbolButton::label_size() const {
    const QString sym = symbol();
    const QFontMetrics text_metrics(font());
    const QFontMetrics symbol_metrics(symbol_font());
    const int width = symbol_metrics.horizontalAdvance(sym) +
                      text_metrics.horizontalAdvance(text().mid(sym.size()));
    return {width, text_metrics.height()};
}

QSize SymbolButton::sizeHint() const {
    ensurePolished();
    QStyleOptionButton option;
    initStyleOption(&option);
    const QSize size =
        style()->sizeFromContents(QStyle::CT_PushButton, &option, label_size(), this);
    return size.expandedTo(minimumSize());
}

QSize SymbolButton::minimumSizeHint() const {
    return sizeHint();
}

void SymbolButton::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButton, option);

    const QRect area = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    const QSize label = label_size();
    const QString sym = symbol();
    const QFontMetrics text_metrics(font());
    int x = area.x() + (area.width() - label.width()) / 2;
    const int baseline =
        area.y() + (area.height() - text_metrics.height()) / 2 + text_metrics.ascent();
    painter.setPen(palette().color(QPalette::ButtonText));
    if (!sym.isEmpty()) {
        painter.setFont(symbol_font());
        painter.drawText(x, baseline, sym);
        x += QFontMetrics(symbol_font()).horizontalAdvance(sym);
    }
    painter.setFont(font());
    painter.drawText(x, baseline, text().mid(sym.size()));
}

} // namespace tvc
