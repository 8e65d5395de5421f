#pragma once
// X11 bitmap font sources, BDF 2.1 (.bdf, also gzip-compressed), read by
// their grammar: the font's FONTBOUNDINGBOX and CHARSET_REGISTRY/ENCODING,
// then each STARTCHAR ... ENDCHAR with its ENCODING, BBX and BITMAP.

#include "formats/loader/font_import.h"

namespace tvc {

FontImport read_bdf_font(std::span<const std::uint8_t> bytes, const FontReadOptions& options = {});

// The 128 glyphs as an 8x8 ISO 10646 font with its baseline under row 6,
// as bdftopcf, FontForge and the X server take it.
QByteArray write_bdf_font(const FontData& font);

// A file that begins with STARTFONT, plain or inside gzip.
bool is_bdf_font(std::span<const std::uint8_t> head);

} // namespace tvc
