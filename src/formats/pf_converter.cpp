// A 256-character PC ROM font brought down to the 128 TVC slots: ASCII from the
// same codes, the Hungarian letters from their code page 852 positions, eight
// icons from the IBM PC symbol positions.

#include "formats/converters.h"

#include <algorithm>
#include <array>

namespace tvc {
namespace {

constexpr std::size_t PC_ROM_BYTES = 2048;
constexpr int FIRST_ASCII_CODE = 32;

struct SlotCode {
    int slot;
    int code;
};

// Slots 96..113 in order: á é í ó ö ő ú ü ű Á É Í Ó Ö Ő Ú Ü Ű.
// clang-format off
constexpr std::array<SlotCode, 18> CP852_LETTERS{{
    {96, 160},  {97, 130},  {98, 161},  {99, 162},  {100, 148}, {101, 139},
    {102, 163}, {103, 129}, {104, 251}, {105, 181}, {106, 144}, {107, 214},
    {108, 224}, {109, 153}, {110, 138}, {111, 233}, {112, 154}, {113, 235}}};

// Left and right cross over: the TVC left arrow (117) is PC code 27.
constexpr std::array<SlotCode, 8> PC_ICONS{{
    {114, 3}, {115, 24}, {116, 25}, {117, 27}, {118, 26}, {119, 14}, {121, 219}, {122, 177}}};
// clang-format on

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

    std::copy_n(bytes.begin() + FIRST_ASCII_CODE * GLYPH_BYTES, 96 * GLYPH_BYTES, font.begin());

    // A letter whose glyph is cut short or blank stays blank rather than
    // taking whatever the ROM holds there.
    for (const auto& [slot, code] : CP852_LETTERS) {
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
