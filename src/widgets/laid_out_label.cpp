#include "widgets/laid_out_label.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QTextLine>
#include <QTextOption>

namespace tvc {

// The same steps as the painter's own single-line layout: one line of
// unlimited width, trailing spaces counted, measured by its natural width and
// height.
void LaidOutLabel::lay_out(const QFont& font, const QPaintDevice* device, const QString& text) {
    text_ = text;
    font_ = font;
    dpi_ = device ? device->logicalDpiY() : 0;
    laid_out_ = true;
    placed_ = false;

    layout_.setText(text);
    layout_.setFont(device ? QFont(font, device) : font);
    QTextOption option;
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    layout_.setTextOption(option);
    layout_.setCacheEnabled(true);
    height_ = 0;
    width_ = 0;
    layout_.beginLayout();
    QTextLine line = layout_.createLine();
    if (line.isValid()) {
        line.setLineWidth(0x01000000);
        line.setPosition(QPointF(0, 0));
        // Unrounded, as the painter centres it (QTextLine::height() rounds up).
        height_ = line.ascent() + line.descent();
        width_ = line.naturalTextWidth();
    }
    layout_.endLayout();
    advance_ = line.isValid() ? line.horizontalAdvance() : width_;
}

// Centred by the natural width and height, as the painter centres it.
void LaidOutLabel::place(const QRect& band) {
    band_ = band;
    placed_ = true;
    const qreal yoff = (band.height() - height_) / 2;
    const qreal xoff = (band.width() - advance_) / 2;
    origin_ = QPointF(band.x() + xoff, band.y() + yoff);
    const QRectF bounds(band.x() + (band.width() - width_) / 2, band.y() + yoff, width_, height_);
    needs_clip_ = !QRectF(band).contains(bounds);
}

QSize LaidOutLabel::size(const QFont& font, const QPaintDevice* device, const QString& text) {
    const int dpi = device ? device->logicalDpiY() : 0;
    if (!laid_out_ || text != text_ || dpi != dpi_ || font != font_)
        lay_out(font, device, text);
    // QFontMetrics rounds the text's rectangle, placed at the origin, out to
    // whole pixels.
    return QRectF(0, 0, width_, height_).toAlignedRect().size();
}

void LaidOutLabel::draw(QPainter& p, const QRect& band, const QString& text) {
    QPaintDevice* device = p.device();
    const int dpi = device ? device->logicalDpiY() : 0;
    if (!laid_out_ || text != text_ || dpi != dpi_ || p.font() != font_)
        lay_out(p.font(), device, text);
    if (!placed_ || band != band_)
        place(band);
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
