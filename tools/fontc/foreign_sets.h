#pragma once
// Builds the sample files of the other formats that the editor imports
// (Commodore 64 character sets and 256-glyph PC ROM fonts) from a TVC font,
// so that every shipped sample is drawn from our own sources.

#include "model/font_data.h"

#include <QByteArray>

#include <cstdint>
#include <optional>

namespace tvc {

enum class C64Case { Upper, Lower };

struct C64SetOptions {
    C64Case letter_case = C64Case::Upper;
    int glyph_count = 256;                     // 64, 128 or 256
    std::optional<std::uint16_t> load_address; // written low byte first
};

// A C64 set in screen-code order: 0 '@', 1..26 the letters (small ones in a
// lower-case set, whose capitals follow at 65..90), 32..63 space to '?', and
// for 256 glyphs the reversed copy of 0..127 at 128..255 as in the C64 ROM.
QByteArray c64_charset(const FontData& font, const C64SetOptions& options);

// A 2048-byte PC ROM font: ASCII at codes 32..127, the accented letters at
// their code page 852 positions and the icons at their IBM PC positions.
QByteArray pc_rom_font(const FontData& font);

} // namespace tvc
