/*
 * Computes each result from an unchanged input glyph, with byte r holding row r. Inverting,
 * shifting and mirroring only rearrange or flip bits, so a second call can bring the original
 * back; centring and sliding drop nothing but blank margin. The functions share no state and need
 * no order of calls.
 */
#include "glyph_algorithms.h"

#include <algorithm>

namespace tvc {

Glyph inverted(const Glyph& g) {
    Glyph out{};
    for (std::size_t r = 0; r < GLYPH_BYTES; ++r)
        out[r] = static_cast<std::uint8_t>(g[r] ^ 0xFF);
    return out;
}

Glyph shifted(const Glyph& g, int dx, int dy) {
    Glyph out = g;
    if (dy == -1) {
        for (int r = 0; r < 7; ++r)
            out[r] = g[r + 1];
        // Read from g, since out[0] already holds row 1 by now.
        out[7] = g[0];
    } else if (dy == 1) {
        out[0] = g[7];
        for (int r = 1; r < 8; ++r)
            out[r] = g[r - 1];
    }
    for (auto& b : out) {
        // The bit pushed out at one end comes back at the other: for dx == -1, 0x81 becomes 0x02 |
        // 0x01 = 0x03.
        if (dx == -1)
            b = static_cast<std::uint8_t>(((b << 1) & 0xFF) | (b >> 7));
        else if (dx == 1)
            b = static_cast<std::uint8_t>((b >> 1) | ((b & 1) << 7));
    }
    return out;
}

static std::uint8_t reversed_bits(std::uint8_t b) {
    std::uint8_t out = 0;
    for (int bit = 0; bit < 8; ++bit)
        if (b & (1u << bit))
            out = static_cast<std::uint8_t>(out | (1u << (7 - bit)));
    return out;
}

Glyph mirrored_horizontally(const Glyph& g) {
    Glyph out{};
    for (std::size_t r = 0; r < GLYPH_BYTES; ++r)
        out[r] = reversed_bits(g[r]);
    return out;
}

Glyph mirrored_vertically(const Glyph& g) {
    Glyph out{};
    for (std::size_t r = 0; r < GLYPH_BYTES; ++r)
        out[r] = g[7 - r];
    return out;
}

std::optional<Glyph> centred(const Glyph& g) {
    if (is_blank(g))
        return std::nullopt;
    // Each bound starts outside the cell, so the first lit pixel replaces all four; the blank
    // check above ensures there is one.
    int top = 8, bottom = -1, left = 8, right = -1;
    for (int r = 0; r < 8; ++r) {
        for (int c = 0; c < 8; ++c) {
            if (!glyph_pixel(g, c, r))
                continue;
            top = std::min(top, r);
            bottom = std::max(bottom, r);
            left = std::min(left, c);
            right = std::max(right, c);
        }
    }
    const int w = right - left + 1;
    const int h = bottom - top + 1;
    // Lit columns 0..4 give w = 5 and dx = (8 - 5) / 2 - 0 = 1, so they land on 1..5.
    const int dx = (8 - w) / 2 - left;
    const int dy = (8 - h) / 2 - top;
    if (dx == 0 && dy == 0)
        return g;
    Glyph out{};
    for (int r = top; r <= bottom; ++r)
        for (int c = left; c <= right; ++c)
            if (glyph_pixel(g, c, r))
                set_glyph_pixel(out, c + dx, r + dy, true);
    return out;
}

Glyph slid_to_bottom(const Glyph& g) {
    int lowest = 7;
    while (lowest >= 0 && g[lowest] == 0)
        --lowest;
    if (lowest < 0 || lowest == 7)
        return g;
    // With lowest = 5, k is 2: rows 0..5 move to 2..7, and rows 0 and 1 stay zero from out{}.
    const int k = 7 - lowest;
    Glyph out{};
    for (int r = k; r < 8; ++r)
        out[r] = g[r - k];
    return out;
}

} // namespace tvc
