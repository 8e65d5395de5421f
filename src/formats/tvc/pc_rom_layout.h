#pragma once
// Where a 256-character PC ROM font keeps what the TVC slots hold: ASCII at the
// same codes, the Hungarian accented letters at their code page 852 positions
// and some of the icons at the IBM PC symbol positions. Read by the .pf
// converter and written by the font compiler's PC ROM samples.

#include "model/font_data.h"
#include "model/slot_tables.h"

#include <array>
#include <cstddef>

namespace tvc {

inline constexpr int PC_ROM_GLYPHS = 256;
inline constexpr std::size_t PC_ROM_BYTES = PC_ROM_GLYPHS * GLYPH_BYTES; // 2048

struct SlotCode {
    int slot;
    int code;
};

// The code page 852 positions of the accented letters á é í ó ö ő ú ü ű
// Á É Í Ó Ö Ő Ú Ü Ű: slot 96 first.
inline constexpr std::array<int, ACCENTED_SLOTS.size()> CP852_LETTER_CODES{
    160, 130, 161, 162, 148, 139, 163, 129, 251, 181, 144, 214, 224, 153, 138, 233, 154, 235};

inline constexpr SlotCode cp852_letter(std::size_t i) {
    return {ACCENTED_SLOTS.first + static_cast<int>(i), CP852_LETTER_CODES[i]};
}

// The icons with a place in the IBM PC symbols. Left and right cross over:
// the TVC left arrow is PC code 27.
inline constexpr std::array<SlotCode, 8> PC_ICONS{{
    {SLOT_HEART, 3},
    {SLOT_UP_ARROW, 24},
    {SLOT_DOWN_ARROW, 25},
    {SLOT_LEFT_ARROW, 27},
    {SLOT_RIGHT_ARROW, 26},
    {SLOT_NOTE, 14},
    {SLOT_FULL_BLOCK, 219},
    {SLOT_RASTER, 177},
}};

} // namespace tvc
