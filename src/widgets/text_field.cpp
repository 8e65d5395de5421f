#include "widgets/text_field.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleHints>

#include <algorithm>

namespace tvc {

namespace {

// The platform style in all but the cursor, which it makes zero pixels wide.
class NoCursorStyle : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override {
        if (metric == PM_TextCursorWidth)
            return 0;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

// One style serves every field; it lives as long as the application, so no
// field outlives it while being destroyed.
QStyle* no_cursor_style() {
    static QPointer<NoCursorStyle> shared;
    if (!shared) {
        shared = new NoCursorStyle;
        shared->setParent(QCoreApplication::instance());
    }
    return shared;
}

} // namespace

TextField::TextField(const QString& text, QWidget* parent) : QLineEdit(text, parent) {
    cursor_width_ = std::max(1, QApplication::style()->pixelMetric(QStyle::PM_TextCursorWidth));
    setStyle(no_cursor_style());

    const int flash = QGuiApplication::styleHints()->cursorFlashTime();
    blink_.setInterval(flash > 0 ? flash / 2 : 0);
    connect(&blink_, &QTimer::timeout, this, [this] {
        cursor_on_ = !cursor_on_;
        update();
    });
    connect(this, &QLineEdit::cursorPositionChanged, this, &TextField::restart_blink);
    connect(this, &QLineEdit::textChanged, this, &TextField::restart_blink);
}

void TextField::set_cursor_colour(const QColor& colour) {
    cursor_colour_ = colour;
    update();
}

// Qt's cursor rectangle reaches 5 pixels left of the cursor's x and is one
// pixel taller than the line.
QRect TextField::insertion_cursor_rect() const {
    const QRect around = cursorRect();
    return {around.x() + 5, around.y(), cursor_width_, std::max(1, around.height() - 1)};
}

void TextField::restart_blink() {
    if (!hasFocus())
        return;
    cursor_on_ = true;
    if (blink_.interval() > 0)
        blink_.start();
    update();
}

void TextField::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    restart_blink();
}

void TextField::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    blink_.stop();
    cursor_on_ = false;
    update();
}

void TextField::paintEvent(QPaintEvent* event) {
    QLineEdit::paintEvent(event);
    if (!cursor_on_ || !hasFocus() || isReadOnly())
        return;
    QPainter p(this);
    p.fillRect(insertion_cursor_rect(), cursor_colour_);
}

} // namespace tvc
