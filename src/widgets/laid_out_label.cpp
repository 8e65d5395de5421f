#include "widgets/laid_out_label.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QTextLine>
#include <QTextOption>

namespace tvc {

// The same steps as the painter's own single-line layout: one line of
// unlimited width, trailing spaces counted, centred by its natural width and
// height.
void LaidOutLabel::lay_out(const QFont& font, QPaintDevice* device, const QRect& band,
                           const QString& text) {
    text_ = text;
    font_ = font;
    dpi_ = device ? device->logicalDpiY() : 0;
    band_ = band;
    laid_out_ = true;

    layout_.setText(text);
    layout_.setFont(device ? QFont(font, device) : font);
    QTextOption option;
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    layout_.setTextOption(option);
    layout_.setCacheEnabled(true);
    qreal height = 0;
    qreal width = 0;
    layout_.beginLayout();
    QTextLine line = layout_.createLine();
    if (line.isValid()) {
        line.setLineWidth(0x01000000);
        line.setPosition(QPointF(0, 0));
        // Unrounded, as the painter centres it (QTextLine::height() rounds up).
        height = line.ascent() + line.descent();
        width = line.naturalTextWidth();
    }
    layout_.endLayout();

    const qreal yoff = (band.height() - height) / 2;
    const qreal advance = line.isValid() ? line.horizontalAdvance() : width;
    const qreal xoff = (band.width() - advance) / 2;
    origin_ = QPointF(band.x() + xoff, band.y() + yoff);
    const QRectF bounds(band.x() + (band.width() - width) / 2, band.y() + yoff, width, height);
    needs_clip_ = !QRectF(band).contains(bounds);
}

void LaidOutLabel::draw(QPainter& p, const QRect& band, const QString& text) {
    QPaintDevice* device = p.device();
    const int dpi = device ? device->logicalDpiY() : 0;
    if (!laid_out_ || text != text_ || band != band_ || dpi != dpi_ || p.font() != font_)
        lay_out(p.font(), device, band, text);
    if (text_.isEmpty() || layout_.lineCount() == 0)
        return;
    if (needs_clip_) {
        p.save();
        p.setClipRect(band, Qt::IntersectClip);
    }
    layout_.lineAt(0).draw(&p, origin_);
    if (needs_clip_)
        p.restore();
}

} // namespace tvc
