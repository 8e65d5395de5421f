#pragma once
// The TVC character set in memory, byte for byte as the raw .fnt file holds it:
// 128 glyphs of 8 bytes, row 0 on top, bit 7 of a row byte the leftmost pixel.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace tvc {

inline constexpr int GLYPH_COUNT = 128;
inline constexpr int GLYPH_ROWS = 8;
inline constexpr int GLYPH_COLUMNS = 8;
inline constexpr std::size_t GLYPH_BYTES = 8;
inline constexpr std::size_t FONT_BYTES = GLYPH_COUNT * GLYPH_BYTES; // 1024

using Glyph = std::array<std::uint8_t, GLYPH_BYTES>;
using FontData = std::array<std::uint8_t, FONT_BYTES>;

inline constexpr bool is_valid_slot(int slot) {
    return slot >= 0 && slot < GLYPH_COUNT;
}
inline constexpr bool is_valid_cell(int c, int r) {
    return c >= 0 && c < GLYPH_COLUMNS && r >= 0 && r < GLYPH_ROWS;
}

// The row-byte mask of pixel column c (0 = leftmost).
inline constexpr std::uint8_t column_mask(int c) {
    return static_cast<std::uint8_t>(0x80u >> c);
}

inline Glyph glyph_at(const FontData& font, int slot) {
    Glyph g{};
    for (std::size_t r = 0; r < GLYPH_BYTES; ++r)
        g[r] = font[slot * GLYPH_BYTES + r];
    return g;
}

inline void set_glyph_at(FontData& font, int slot, const Glyph& g) {
    for (std::size_t r = 0; r < GLYPH_BYTES; ++r)
        font[slot * GLYPH_BYTES + r] = g[r];
}

inline bool glyph_pixel(const Glyph& g, int c, int r) {
    return (g[r] & column_mask(c)) != 0;
}

inline void set_glyph_pixel(Glyph& g, int c, int r, bool lit) {
    if (lit)
        g[r] = static_cast<std::uint8_t>(g[r] | column_mask(c));
    else
        g[r] = static_cast<std::uint8_t>(g[r] & ~column_mask(c));
}

inline bool font_pixel(const FontData& font, int slot, int c, int r) {
    return (font[slot * GLYPH_BYTES + r] & column_mask(c)) != 0;
}

inline void set_font_pixel(FontData& font, int slot, int c, int r, bool lit) {
    std::uint8_t& b = font[slot * GLYPH_BYTES + r];
    b = lit ? static_cast<std::uint8_t>(b | column_mask(c))
            : static_cast<std::uint8_t>(b & ~column_mask(c));
}

inline bool is_blank(const Glyph& g) {
    for (auto b : g)
        if (b != 0)
            return false;
    return true;
}

// Builds a complete font from the first bytes of `bytes`: shorter data is
// padded with zeros, longer data is cut.
inline FontData font_from_bytes(std::span<const std::uint8_t> bytes) {
    FontData f{};
    const std::size_t n = bytes.size() < FONT_BYTES ? bytes.size() : FONT_BYTES;
    for (std::size_t i = 0; i < n; ++i)
        f[i] = bytes[i];
    return f;
}

} // namespace tvc
