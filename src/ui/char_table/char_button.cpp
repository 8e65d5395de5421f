#include "ui/char_table/char_button.h"

#include "ui/char_table/char_thumbnail.h"
#include "widgets/pictographs.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QPalette>
#include <QStyle>
#include <QVariant>

#include <algorithm>

namespace tvc {

namespace {

// The inner margin around the content, in the table's style.
constexpr int PADDING = 2;
// The band at the top of the content that holds the thumbnail.
constexpr int PICTURE_BAND = THUMBNAIL_SIZE + 4;

QColor background_of(CharButtonState look) {
    switch (look) {
    case CharButtonState::Selected:
        return {0x00, 0x55, 0x77};
    case CharButtonState::DropTarget:
        return {0xe6, 0x7e, 0x22};
    case CharButtonState::Normal:
        break;
    }
    return {0x25, 0x25, 0x28};
}

// The look as a property too, "normal", "selected" or "drop", for whoever
// inspects the buttons; nothing in the style sheet selects on it.
const char* look_name(CharButtonState look) {
    switch (look) {
    case CharButtonState::Selected:
        return "selected";
    case CharButtonState::DropTarget:
        return "drop";
    case CharButtonState::Normal:
        break;
    }
    return "normal";
}

} // namespace

CharButton::CharButton(const QString& label, const QColor& label_colour, QWidget* parent)
    : QAbstractButton(parent) {
    QPalette colours = palette();
    colours.setColor(QPalette::ButtonText, label_colour);
    setPalette(colours);
    setText(label);
    plain_label_ = QString(label).replace(QStringLiteral("&&"), QStringLiteral("&"));
    setProperty("look", QString::fromLatin1(look_name(look_)));
}

void CharButton::set_thumbnail(const QImage& thumbnail) {
    thumbnail_ = thumbnail;
    update();
}

void CharButton::set_look(CharButtonState look) {
    if (look == look_)
        return;
    look_ = look;
    setProperty("look", QString::fromLatin1(look_name(look_)));
    update();
}

// A text-under-icon tool button's contents: the picture, and under it, 4
// pixels lower, the label with a space's width on each side; the style-sheet
// style adds 3 pixels each way to a tool button with a box, then the padding.
QSize CharButton::sizeHint() const {
    ensurePolished();
    const QFontMetrics metrics = fontMetrics();
    // The label as shown, laid out here once for its painting too. A label
    // drawn as a picture is measured as one: shaped as text, slot 95's DEL
    // would send Qt through every installed typeface for a glyph none has
    // (and into the colour emoji one, where Qt's Windows font engine fails).
    const QSize label = shows_pictograph() ? PictographText(plain_label_, font(), this).size()
                                           : label_.size(font(), this, plain_label_);
    const int width = std::max(THUMBNAIL_SIZE, label.width() + 2 * metrics.horizontalAdvance(u' '));
    const int height = THUMBNAIL_SIZE + 4 + label.height();
    constexpr int STYLE_SHEET_EXTRA = 3;
    return {width + STYLE_SHEET_EXTRA + 2 * PADDING, height + STYLE_SHEET_EXTRA + 2 * PADDING};
}

bool CharButton::shows_pictograph() const {
    const QString label = text();
    return label.size() == 1 && has_pictograph(label.at(0).unicode());
}

QSize CharButton::minimumSizeHint() const {
    const int height = 2 * PADDING + PICTURE_BAND + fontMetrics().height();
    return {sizeHint().width(), height};
}

// The button fills its whole rectangle, so nothing beneath it need be drawn:
// a rebuild of the table then repaints the 128 buttons alone, not the five
// frames behind them over the whole table. A style may clear the flag when it
// polishes the button, hence it is set after each polish. The first polish is
// not asked of the style at all: the button paints and sizes itself, and 128
// polishes would cost start-up time for nothing.
bool CharButton::event(QEvent* event) {
    if (event->type() == QEvent::Polish) {
        setAttribute(Qt::WA_OpaquePaintEvent);
        return true;
    }
    const bool handled = QAbstractButton::event(event);
    if (event->type() == QEvent::StyleChange)
        setAttribute(Qt::WA_OpaquePaintEvent);
    return handled;
}

// The picture centred in a band of its height plus 4 at the top, the label
// centred in the rest: the layout of a text-under-icon tool button.
void CharButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), background_of(look_));
    // The focus mark of the table: a white outline on the selected button
    // while the grid area has the keyboard focus.
    if (look_ == CharButtonState::Selected && parentWidget() &&
        parentWidget()->property("keyFocus").toBool()) {
        p.setPen(Qt::white);
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    const QRect content = rect().adjusted(PADDING, PADDING, -PADDING, -PADDING);
    QRect picture_band = content;
    picture_band.setHeight(PICTURE_BAND);
    QRect text_band = content;
    text_band.adjust(0, picture_band.height() - 1, 0, -1);
    if (!thumbnail_.isNull())
        p.drawImage(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter,
                                        thumbnail_.deviceIndependentSize().toSize(), picture_band),
                    thumbnail_);
    // A label the program has a picture for (slot 95's DEL, which no
    // typeface draws) shows the picture.
    if (shows_pictograph()) {
        PictographText(text(), font(), this)
            .draw(p, text_band, Qt::AlignCenter, palette().color(QPalette::ButtonText));
        return;
    }
    p.setFont(font());
    p.setPen(palette().color(QPalette::ButtonText));
    // The label as drawText would show it, "&&" as "&", laid out once.
    label_.draw(p, text_band, plain_label_);
}

} // namespace tvc
