#include "widgets/symbol_button.h"

#include "widgets/ui_style.h"

#include <QFontMetrics>
#include <QHash>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>

#include <algorithm>

namespace tvc {

namespace {

// The width of a pictograph in its font. A colour emoji glyph is a picture
// that FreeType decodes anew for every measurement, and each button is
// measured many times while the window is laid out, so each pictograph is
// measured once per font.
int symbol_width(const QString& symbol, const QFont& font) {
    static QHash<QString, int> widths;
    const QString key = font.key() + QLatin1Char('\n') + symbol;
    auto it = widths.constFind(key);
    if (it == widths.constEnd())
        it = widths.insert(key, QFontMetrics(font).horizontalAdvance(symbol));
    return *it;
}

} // namespace

SymbolButton::SymbolButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {}

QString SymbolButton::symbol() const {
    const QString t = text();
    if (!starts_with_symbol(t))
        return {};
    return t.left(t.at(0).isHighSurrogate() ? 2 : 1);
}

QFont SymbolButton::symbol_font() const {
    QFont f = font();
    f.setFamilies(QStringList{QStringLiteral("Noto Color Emoji"), QStringLiteral("Segoe UI Emoji"),
                              QStringLiteral("Apple Color Emoji")} +
                  font().families());
    return f;
}

QSize SymbolButton::label_size() const {
    const QString sym = symbol();
    const QFontMetrics text_metrics(font());
    const int width = (sym.isEmpty() ? 0 : symbol_width(sym, symbol_font())) +
                      text_metrics.horizontalAdvance(text().mid(sym.size()));
    return {width, text_metrics.height()};
}

void SymbolButton::set_width_chars(int chars) {
    width_chars_ = chars;
    setSizePolicy(chars > 0 ? QSizePolicy::Fixed : QSizePolicy::Preferred,
                  sizePolicy().verticalPolicy());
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
        x += symbol_width(sym, symbol_font());
    }
    painter.setFont(font());
    painter.drawText(x, baseline, text().mid(sym.size()));
}

} // namespace tvc
