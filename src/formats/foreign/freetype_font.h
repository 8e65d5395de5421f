#pragma once
// The binary bitmap fonts that FreeType reads: X11 PCF (.pcf, .pcf.gz) and
// Windows bitmap fonts (.fon resource libraries and bare .fnt resources),
// with their character maps.

#include "formats/loader/font_import.h"

namespace tvc {

// Reads the font through FreeType; a .fon with several sizes gives the
// largest that fits 8x8.
FontImport read_freetype_font(std::span<const std::uint8_t> bytes,
                              const FontReadOptions& options = {});

// The PCF magic, plain or inside gzip.
bool is_pcf_font(std::span<const std::uint8_t> head);

// A Windows font resource library (an MZ executable with a 16-bit NE header)
// or a bare raster FNT resource of version 2 or 3 whose header holds together.
bool is_windows_font(std::span<const std::uint8_t> head);

} // namespace tvc
