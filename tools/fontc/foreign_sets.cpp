#include "foreign_sets.h"

#include <array>
#include <utility>

namespace tvc {

namespace {

constexpr int SLOT_AT = 32;
constexpr int SLOT_CAPITAL_A = 33;
constexpr int SLOT_SMALL_A = 65;

void put_glyph(QByteArray& out, int code, const Glyph& g) {
    for (std::size_t r = 0; r < GLYPH_BYTES; ++r)
        out[static_cast<qsizetype>(code * GLYPH_BYTES + r)] = static_cast<char>(g[r]);
}

Glyph inverted(const Glyph& g) {
    Glyph out{};
    for (std::size_t r = 0; r < GLYPH_BYTES; ++r)
        out[r] = static_cast<std::uint8_t>(~g[r]);
    return out;
}

// C64 screen codes that have a counterpart among our slots besides the
// letters and ASCII 32..63: [ ] and the two arrows at 27..31, and some of the
// PETSCII graphics that match our icons.
constexpr std::array<std::pair<int, int>, 9> C64_EXTRAS = {{
    {27, 59},  // [
    {28, 60},  // the pound sign's place takes the backslash
    {29, 61},  // ]
    {30, 115}, // up arrow
    {31, 117}, // left arrow
    {81, 120}, // ball
    {83, 114}, // heart
    {90, 123}, // diamond
    {102, 122} // checkerboard
}};

// Code page 852 positions of the accented letters, slot 96 first.
constexpr std::array<int, 18> CP852_ACCENTED = {160, 130, 161, 162, 148, 139, 163, 129, 251,
                                                181, 144, 214, 224, 153, 138, 233, 154, 235};

// IBM PC ROM positions of the icons; left and right arrows sit at 27 and 26.
constexpr std::array<std::pair<int, int>, 8> IBM_ICONS = {{
    {114, 3},
    {115, 24},
    {116, 25},
    {117, 27},
    {118, 26},
    {119, 14},
    {121, 219},
    {122, 177},
}};

// Further IBM symbols that match our icons; the editor's import ignores them,
// but a PC font viewer shows them in their usual places.
constexpr std::array<std::pair<int, int>, 2> IBM_EXTRAS = {{{123, 4}, {120, 7}}};

} // namespace

QByteArray c64_charset(const FontData& font, const C64SetOptions& options) {
    const int n = options.glyph_count;
    QByteArray set(static_cast<qsizetype>(n * GLYPH_BYTES), '\0');
    auto put = [&](int code, int slot) {
        if (code < n)
            put_glyph(set, code, glyph_at(font, slot));
    };

    put(0, SLOT_AT);
    for (int k = 1; k <= 26; ++k) {
        if (options.letter_case == C64Case::Lower) {
            put(k, SLOT_SMALL_A + k - 1);
            put(64 + k, SLOT_CAPITAL_A + k - 1);
        } else {
            put(k, SLOT_CAPITAL_A + k - 1);
        }
    }
    for (int code = 32; code < 64; ++code)
        put(code, code - 32);
    for (const auto& [code, slot] : C64_EXTRAS) {
        // In a lower-case set the capitals take 65..90, the ball among them.
        if (options.letter_case == C64Case::Lower && code >= 65 && code <= 90)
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
    QByteArray rom(2048, '\0');
    for (int slot = 0; slot < 96; ++slot)
        put_glyph(rom, slot + 32, glyph_at(font, slot));
    for (std::size_t i = 0; i < CP852_ACCENTED.size(); ++i)
        put_glyph(rom, CP852_ACCENTED[i], glyph_at(font, 96 + static_cast<int>(i)));
    for (const auto& [slot, code] : IBM_ICONS)
        put_glyph(rom, code, glyph_at(font, slot));
    for (const auto& [slot, code] : IBM_EXTRAS)
        put_glyph(rom, code, glyph_at(font, slot));
    return rom;
}

} // namespace tvc
