#include "foreign_sets.h"

#include "formats/tvc/c64_layout.h"
#include "formats/tvc/pc_rom_layout.h"
#include "model/glyph_algorithms.h"
#include "model/slot_tables.h"

#include <array>
#include <utility>

namespace tvc {

namespace {

void put_glyph(QByteArray& out, int code, const Glyph& g) {
    for (std::size_t r = 0; r < GLYPH_BYTES; ++r)
        out[static_cast<qsizetype>(code * GLYPH_BYTES + r)] = static_cast<char>(g[r]);
}

// C64 screen codes that have a counterpart among our slots besides the
// letters and ASCII 32..63: [ ] and the two arrows at 27..31, and some of the
// PETSCII graphics that match our icons.
constexpr std::array<std::pair<int, int>, 9> C64_EXTRAS = {{
    {27, slot_of_ascii('[')},
    {28, slot_of_ascii('\\')}, // the pound sign's place
    {29, slot_of_ascii(']')},
    {30, SLOT_UP_ARROW},
    {31, SLOT_LEFT_ARROW},
    {81, SLOT_CIRCLE}, // ball
    {83, SLOT_HEART},
    {90, SLOT_RHOMBUS},
    {102, SLOT_RASTER}, // checkerboard
}};

// Further IBM symbols that match our icons; the editor's import ignores them,
// but a PC font viewer shows them in their usual places.
constexpr std::array<SlotCode, 2> IBM_EXTRAS = {{{SLOT_RHOMBUS, 4}, {SLOT_CIRCLE, 7}}};

} // namespace

QByteArray c64_charset(const FontData& font, const C64SetOptions& options) {
    const int n = options.glyph_count;
    QByteArray set(static_cast<qsizetype>(n * GLYPH_BYTES), '\0');
    auto put = [&](int code, int slot) {
        if (code < n)
            put_glyph(set, code, glyph_at(font, slot));
    };

    put(C64_AT_CODE, SLOT_AT);
    for (int k = 0; k < C64_LETTER_COUNT; ++k) {
        if (options.letter_case == C64Case::Lower) {
            put(C64_FIRST_LETTER_CODE + k, SLOT_SMALL_A + k);
            put(C64_FIRST_SHIFTED_LETTER_CODE + k, SLOT_CAPITAL_A + k);
        } else {
            put(C64_FIRST_LETTER_CODE + k, SLOT_CAPITAL_A + k);
        }
    }
    for (int slot = C64_ASCII_SLOTS.first; slot <= C64_ASCII_SLOTS.last; ++slot)
        put(c64_code_of_ascii_slot(slot), slot);
    const SlotRange shifted_letters{C64_FIRST_SHIFTED_LETTER_CODE,
                                    C64_FIRST_SHIFTED_LETTER_CODE + C64_LETTER_COUNT - 1};
    for (const auto& [code, slot] : C64_EXTRAS) {
        // In a lower-case set the capitals take 65..90, the ball among them.
        if (options.letter_case == C64Case::Lower && shifted_letters.contains(code))
            continue;
        put(code, slot);
    }
    if (n == 256) {
        for (int code = 0; code < 128; ++code) {
            Glyph g{};
            for (std::size_t r = 0; r < GLYPH_BYTES; ++r)
                g[r] =
                    static_cast<std::uint8_t>(set[static_cast<qsizetype>(code * GLYPH_BYTES + r)]);
            put_glyph(set, code + 128, inverted(g));
        }
    }

    if (options.load_address) {
        QByteArray header(2, '\0');
        header[0] = static_cast<char>(*options.load_address & 0xFF);
        header[1] = static_cast<char>(*options.load_address >> 8);
        set.prepend(header);
    }
    return set;
}

QByteArray pc_rom_font(const FontData& font) {
    QByteArray rom(static_cast<qsizetype>(PC_ROM_BYTES), '\0');
    for (int slot = ASCII_SLOTS.first; slot <= ASCII_SLOTS.last; ++slot)
        put_glyph(rom, ascii_of_slot(slot), glyph_at(font, slot));
    for (std::size_t i = 0; i < CP852_LETTER_CODES.size(); ++i) {
        const auto [slot, code] = cp852_letter(i);
        put_glyph(rom, code, glyph_at(font, slot));
    }
    for (const auto& [slot, code] : PC_ICONS)
        put_glyph(rom, code, glyph_at(font, slot));
    for (const auto& [slot, code] : IBM_EXTRAS)
        put_glyph(rom, code, glyph_at(font, slot));
    return rom;
}

} // namespace tvc
