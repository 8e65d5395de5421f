#pragma once
// One line of text that a widget repaints often, shaped and laid out once and
// drawn centred in a rectangle with the pixels QPainter::drawText gives it
// there. Shaping a label takes most of what drawText costs, and the character
// table repaints its 128 labels, unchanged, at every palette change and load.
// The layout is made again only when the text or the font changes, and
// placed again when the rectangle does.

#include <QFont>
#include <QRect>
#include <QString>
#include <QTextLayout>

class QPainter;
class QPaintDevice;

namespace tvc {

class LaidOutLabel {
public:
    // Draws `text` (no mnemonics) in the painter's font and pen, centred in
    // `band` as drawText(band, Qt::AlignCenter, text) would, clipped to the
    // band where it does not fit.
    void draw(QPainter& p, const QRect& band, const QString& text);

    // The whole pixels `text` takes in `font` on `device`, as
    // QFontMetrics(font, device).size(0, text) gives them. The layout made
    // for it is the one draw() then uses, so a widget that sizes itself by
    // its label shapes the label once.
    QSize size(const QFont& font, const QPaintDevice* device, const QString& text);

private:
    void lay_out(const QFont& font, const QPaintDevice* device, const QString& text);
    void place(const QRect& band);

    QTextLayout layout_;
    QString text_;
    QFont font_;
    int dpi_ = 0;
    QRect band_;
    bool laid_out_ = false;
    // The line's natural width and its height, unrounded.
    qreal width_ = 0;
    qreal height_ = 0;
    qreal advance_ = 0;
    // Where the line goes in the band, and whether it overflows the band.
    bool placed_ = false;
    QPointF origin_;
    bool needs_clip_ = false;
};

} // namespace tvc
