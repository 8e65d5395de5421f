#pragma once
// The plain-text bitmap font format of the monobit tools, yaff (.yaff, also
// gzip-compressed): labelled glyphs drawn with '.' and '@', and properties.

#include "formats/loader/font_import.h"

namespace tvc {

FontImport read_yaff_font(std::span<const std::uint8_t> bytes, const FontReadOptions& options = {});

// The 128 glyphs, each labelled with its Unicode character, baseline under
// row 6.
QByteArray write_yaff_font(const FontData& font);

// Text whose first lines are yaff: properties, labels and a glyph drawn with
// '.' and '@' under a label.
bool is_yaff_font(std::span<const std::uint8_t> head);

} // namespace tvc
