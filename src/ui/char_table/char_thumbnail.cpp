#include "ui/char_table/char_thumbnail.h"

namespace tvc {

QImage make_char_thumbnail(const Glyph& glyph, Rgb ink) {
    constexpr int scale = THUMBNAIL_SIZE / GLYPH_COLUMNS;
    QImage img(THUMBNAIL_SIZE, THUMBNAIL_SIZE, QImage::Format_RGB32);
    const QRgb lit = qRgb(ink.r, ink.g, ink.b);
    const QRgb unlit = qRgb(0, 0, 0);
    // Writing the blocks directly avoids QImage::scaled, whose fast mode picks
    // its source pixel from the top-left corner rather than the centre; and
    // writing the rows through their pointers rather than pixel by pixel
    // keeps a rebuild of the 128 thumbnails cheap.
    for (int y = 0; y < THUMBNAIL_SIZE; ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < THUMBNAIL_SIZE; ++x)
            line[x] = glyph_pixel(glyph, x / scale, y / scale) ? lit : unlit;
    }
    return img;
}

} // namespace tvc
