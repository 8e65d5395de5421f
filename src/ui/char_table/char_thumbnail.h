#pragma once
// The 16x16 picture of one glyph on its character-table button.

#include "model/font_data.h"
#include "model/palettes.h"

#include <QImage>

namespace tvc {

inline constexpr int THUMBNAIL_SIZE = 16;

// Lit pixels in `ink`, unlit ones black whatever the palette's background, each
// glyph pixel a 2x2 block (nearest-neighbour doubling of the 8x8 glyph).
QImage make_char_thumbnail(const Glyph& glyph, Rgb ink);

} // namespace tvc
