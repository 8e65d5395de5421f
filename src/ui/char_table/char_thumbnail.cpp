#include "ui/char_table/char_thumbnail.h"

#include <cstring>

namespace tvc {

QImage make_char_thumbnail(const Glyph& glyph, Rgb ink) {
    constexpr int scale = THUMBNAIL_SIZE / GLYPH_COLUMNS;
    QImage img(THUMBNAIL_SIZE, THUMBNAIL_SIZE, QImage::Format_RGB32);
    const QRgb lit = qRgb(ink.r, ink.g, ink.b);
    const QRgb unlit = qRgb(0, 0, 0);
    // Writing the blocks directly avoids QImage::scaled, whose fast mode picks
    // its source pixel from the top-left corner rather than the centre. Each
    // glyph row is written once, into the first of its two picture rows, and
    // copied into the second: a rebuild makes 128 of these pictures.
    for (int r = 0; r < GLYPH_ROWS; ++r) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(r * scale));
        for (int x = 0; x < THUMBNAIL_SIZE; ++x)
            line[x] = glyph_pixel(glyph, x / scale, r) ? lit : unlit;
        for (int copy = 1; copy < scale; ++copy)
            std::memcpy(img.scanLine(r * scale + copy), line, THUMBNAIL_SIZE * sizeof(QRgb));
    }
    return img;
}

} // namespace tvc
