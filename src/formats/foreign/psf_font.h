#pragma once
// Linux console fonts, PC Screen Font versions 1 and 2 (.psf, .psfu, and
// both gzip-compressed), with or without a Unicode table.

#include "formats/loader/font_import.h"

namespace tvc {

FontImport read_psf_font(std::span<const std::uint8_t> bytes, const FontReadOptions& options = {});

// A PSF 2 font of 256 8x8 glyphs with a Unicode table, as `setfont` loads it:
// the glyphs stand at their PC positions (ASCII, the Hungarian letters of code
// page 852, the PC icons), so that the file also reads as a PC ROM font.
QByteArray write_psf_font(const FontData& font);

// PSF 1 or PSF 2 magic, plain or inside gzip.
bool is_psf_font(std::span<const std::uint8_t> head);

} // namespace tvc
