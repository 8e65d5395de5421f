#include "ui/char_table/char_thumbnail.h"

namespace tvc {

QImage make_char_thumbnail(const Glyph& glyph, Rgb ink) {
    constexpr int scale = THUMBNAIL_SIZE / GLYPH_COLUMNS;
    QImage img(THUMBNAIL_SIZE, THUMBNAIL_SIZE, QImage::Format_RGB32);
    img.fill(qRgb(0, 0, 0));
    const QRgb lit = qRgb(ink.r, ink.g, ink.b);
    // Writing the blocks directly avoids QImage::scaled, whose fast mode picks
    // its source pixel from the top-left corner rather than the centre.
    for (int r = 0; r < GLYPH_ROWS; ++r)
        for (int c = 0; c < GLYPH_COLUMNS; ++c)
            if (glyph_pixel(glyph, c, r))
                for (int y = r * scale; y < (r + 1) * scale; ++y)
                    for (int x = c * scale; x < (c + 1) * scale; ++x)
                        img.setPixel(x, y, lit);
    return img;
}

} // namespace tvc
