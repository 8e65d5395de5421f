// A 256-character PC ROM font brought down to the 128 TVC slots: ASCII from the
// same codes, the Hungarian letters from their code page 852 positions, eight
// icons from the IBM PC symbol positions.

#include "formats/tvc/converters.h"
#include "formats/tvc/pc_rom_layout.h"

#include <algorithm>
#include <array>

namespace tvc {
namespace {

Glyph rom_glyph(std::span<const std::uint8_t> bytes, int code) {
    Glyph g{};
    std::copy_n(bytes.begin() + code * GLYPH_BYTES, GLYPH_BYTES, g.begin());
    return g;
}

} // namespace

FontData convert_pf_data(std::span<const std::uint8_t> bytes) {
    FontData font{};
    if (bytes.size() < FONT_BYTES)
        return font;

    std::copy_n(bytes.begin() + FIRST_ASCII_CODE * GLYPH_BYTES, ASCII_SLOTS.size() * GLYPH_BYTES,
                font.begin());

    // A letter whose glyph is cut short or blank stays blank rather than
    // taking whatever the ROM holds there.
    for (std::size_t i = 0; i < CP852_LETTER_CODES.size(); ++i) {
        const auto [slot, code] = cp852_letter(i);
        if (bytes.size() < (code + 1) * GLYPH_BYTES)
            continue;
        const Glyph g = rom_glyph(bytes, code);
        if (!is_blank(g))
            set_glyph_at(font, slot, g);
    }

    if (bytes.size() >= PC_ROM_BYTES)
        for (const auto& [slot, code] : PC_ICONS)
            set_glyph_at(font, slot, rom_glyph(bytes, code));
    return font;
}

} // namespace tvc
