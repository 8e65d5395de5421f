// The scroll markup and one frame against a plain reference renderer written
// from the rules: the input gives the scroll position, the palette, the font
// and the text (UTF-8), and every pixel of the 133x8 frame must agree.

#include "model/palettes.h"
#include "scroller/scroller_frame.h"

#include <QImage>
#include <QString>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr int W = 133;
constexpr int H = 8;

int letter_slot(char32_t c) {
    constexpr std::array<char32_t, 18> letters{0xE1, 0xE9, 0xED,  0xF3, 0xF6, 0x151,
                                               0xFA, 0xFC, 0x171, 0xC1, 0xC9, 0xCD,
                                               0xD3, 0xD6, 0x150, 0xDA, 0xDC, 0x170};
    for (std::size_t i = 0; i < letters.size(); ++i)
        if (letters[i] == c)
            return 96 + static_cast<int>(i);
    return c >= 32 && c <= 127 ? static_cast<int>(c) - 32 : 0;
}

int digraph_slot(char32_t c) {
    switch (c) {
    case U'o':
        return 101;
    case U'u':
        return 104;
    case U'O':
        return 110;
    case U'U':
        return 113;
    default:
        return -1;
    }
}

// Palette indices of the frame.
std::array<std::array<int, W>, H> reference_frame(const std::vector<char32_t>& typed,
                                                  std::int64_t scroll_x,
                                                  const tvc::FontData& font) {
    std::array<std::array<int, W>, H> frame{};
    const std::vector<char32_t> t = typed.empty() ? std::vector<char32_t>{U' '} : typed;
    const auto L = static_cast<std::int64_t>(t.size());
    const std::int64_t m = scroll_x % (L * 48);
    std::int64_t pen = -((m + 5) / 6);
    int ink = 1;
    auto draw = [&](int slot) {
        for (int r = 0; r < 8; ++r)
            for (int c = 0; c < 8; ++c)
                if ((font[8 * slot + r] >> (7 - c) & 1) && pen + c >= 0 && pen + c < W)
                    frame[r][pen + c] = ink;
        pen += 8;
    };
    while (pen < W) {
        bool placed = false;
        for (std::int64_t i = 0; i < L;) {
            if (t[i] == U'^' && i + 1 < L) {
                if (t[i + 1] >= U'1' && t[i + 1] <= U'3')
                    ink = static_cast<int>(t[i + 1] - U'0');
                i += 2;
            } else if ((t[i] == U'~' || t[i] == U'\\') && i + 1 < L &&
                       digraph_slot(t[i + 1]) >= 0) {
                draw(digraph_slot(t[i + 1]));
                placed = true;
                i += 2;
            } else {
                draw(letter_slot(t[i]));
                placed = true;
                i += 1;
            }
        }
        if (!placed)
            break;
    }
    return frame;
}

// The font comes from 8 bytes, every glyph a different turn and mix of them,
// so that short inputs reach the renderer: 4 bytes of scroll position (a set
// top bit takes it far beyond any text's length), 1 of palette, 8 of font,
// then the text.
tvc::FontData font_from_seed(const std::uint8_t* seed) {
    tvc::FontData font{};
    for (int slot = 0; slot < tvc::GLYPH_COUNT; ++slot)
        for (int row = 0; row < 8; ++row)
            font[static_cast<std::size_t>(8 * slot + row)] = static_cast<std::uint8_t>(
                seed[(row + slot) % 8] ^ (slot % 3 == 0 ? 0 : slot * 0x25));
    return font;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr std::size_t HEADER = 4 + 1 + 8;
    if (size < HEADER)
        return 0;
    std::uint32_t raw = 0;
    std::memcpy(&raw, data, 4);
    const std::int64_t scroll_x = (raw & 0x80000000U) != 0
                                      ? static_cast<std::int64_t>(raw & 0x7FFFFFFFU) << 31
                                      : static_cast<std::int64_t>(raw);
    const tvc::Palette& palette = tvc::TVC_PALETTES[data[4] % tvc::TVC_PALETTES.size()];
    const tvc::FontData font = font_from_seed(data + 5);
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data + HEADER),
                                           static_cast<qsizetype>(size - HEADER));

    const QImage frame = tvc::render_frame(text, scroll_x, palette, font);
    if (frame.width() != W || frame.height() != H)
        std::abort();
    const QList<uint> ucs4 = text.toUcs4();
    const auto expected =
        reference_frame(std::vector<char32_t>(ucs4.begin(), ucs4.end()), scroll_x, font);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const tvc::Rgb c = palette.colours[expected[y][x]];
            if (frame.pixel(x, y) != qRgb(c.r, c.g, c.b))
                std::abort();
        }
    const QImage view = tvc::enlarge_frame(frame);
    if (view.width() != tvc::VIEW_WIDTH || view.height() != tvc::VIEW_HEIGHT)
        std::abort();
    return 0;
}
