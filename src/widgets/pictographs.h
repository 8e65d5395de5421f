#pragma once
// The pictographs of the window's texts ("📁", "⬆", "🅰" ...) are pictures the
// program ships (src/widgets/pictographs, compiled in as resources), not
// glyphs of a font: they look the same on every system, and no colour emoji
// font is ever looked for or opened. A text keeps its characters; only who
// draws them changes.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QSize>
#include <QString>

#include <optional>

class QPainter;
class QPaintDevice;
class QRect;

namespace tvc {

// The picture of one character at one size, placed against the pen.
struct PictographPicture {
    QImage image;       // the painted pixels, at `em` pixels per em
    QPoint pen;         // where the pen stands on the baseline, in the image
    double advance = 0; // how far the pen moves on, in image pixels
    double em = 0;      // the size the picture was made for, pixels per em
    bool ink = false;   // one colour: drawn in the text colour, not as it is
};

// Whether the program has a picture for the character.
bool has_pictograph(char32_t c);

// The picture of `c` nearest to `device_em` device pixels per em, scaled to
// that size where none is close; null when the character has none.
const PictographPicture* pictograph_picture(char32_t c, double device_em);

// The font's size in pixels per em on `device` (logical pixels).
double em_pixels(const QFont& font, const QPaintDevice* device);

// A text as the window draws it: the characters with a picture drawn from
// it, the rest in the font; lines end at "\n".
class PictographText {
public:
    PictographText(const QString& text, const QFont& font, const QPaintDevice* device);

    // The size of the text's block in logical pixels, as QFontMetrics'
    // bounding rectangle gives it for a text without pictographs.
    QSize size() const { return size_; }
    // The width of one line.
    int line_width(int line) const;
    int line_count() const { return int(lines_.size()); }

    // Draws the block aligned in `area` (Qt::Alignment flags), the text and
    // the one-colour pictures in `ink`.
    void draw(QPainter& painter, const QRect& area, int alignment, const QColor& ink) const;

private:
    struct Run {
        QString text; // plain text, or empty for a pictograph
        char32_t pictograph = 0;
        double width = 0; // logical pixels
    };
    struct Line {
        QList<Run> runs;
        double width = 0;
    };

    QList<Line> lines_;
    QFont font_;
    double em_ = 0;
    double line_height_ = 0;
    double leading_ = 0;
    double ascent_ = 0;
    QSize size_;
};

// A widget's text laid out by PictographText, made again only when the text,
// the font or the device's resolution changes: layouts ask a widget for its
// size many times before the window first shows, and each layout shapes the
// text in its font.
class PictographTextCache {
public:
    const PictographText& text(const QString& text, const QFont& font, const QPaintDevice* device);

private:
    std::optional<PictographText> text_;
    QString key_text_;
    QFont key_font_;
    double key_ratio_ = 0;
    int key_dpi_ = 0;
};

} // namespace tvc
