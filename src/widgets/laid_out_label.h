#pragma once
// One line of text that a widget repaints often, shaped and laid out once and
// drawn centred in a rectangle with the pixels QPainter::drawText gives it
// there. Shaping a label takes most of what drawText costs, and the character
// table repaints its 128 labels, unchanged, at every palette change and load.
// The layout is made again only when the text, the font or the rectangle
// changes.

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

private:
    void lay_out(const QFont& font, QPaintDevice* device, const QRect& band, const QString& text);

    QTextLayout layout_;
    QString text_;
    QFont font_;
    int dpi_ = 0;
    QRect band_;
    bool laid_out_ = false;
    // Where the line goes in the band, and whether it overflows the band.
    QPointF origin_;
    bool needs_clip_ = false;
};

} // namespace tvc
