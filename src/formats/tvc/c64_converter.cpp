// A Commodore 64 character set brought to the TVC slots: space to question
// mark, the at sign and the letters. Whether the set is upper- or lower-case is
// told from the shape of screen code 1.

#include "formats/tvc/c64_layout.h"
#include "formats/tvc/converters.h"

#include <algorithm>
#include <array>

namespace tvc {
namespace {

constexpr std::size_t HEADER_BYTES = 2;
constexpr std::uint64_t LOWER_CASE_MIN_GLYPHS = 66;

// The high bytes of the load addresses that mark a two-byte header.
constexpr std::array<std::uint8_t, 16> LOAD_ADDRESS_HIGH{
    0x08, 0x10, 0x18, 0x20, 0x28, 0x30, 0x38, 0x40, 0x50, 0x60, 0x70, 0x80, 0x90, 0xA0, 0xC0, 0xE0};

// The glyphs of screen codes 0..90 after any header, zero where the input
// ends; no higher code is ever read.
class ScreenCodes {
public:
    ScreenCodes(std::span<const std::uint8_t> prefix, std::uint64_t total_length) {
        const bool header = has_load_address(prefix, total_length);
        const std::size_t skip = header ? HEADER_BYTES : 0;
        count_ = (total_length - skip) / GLYPH_BYTES;
        if (prefix.size() > skip) {
            const std::size_t n = std::min(prefix.size() - skip, data_.size());
            std::copy_n(prefix.begin() + skip, n, data_.begin());
        }
    }

    bool present(int code) const { return static_cast<std::uint64_t>(code) < count_; }
    std::uint64_t count() const { return count_; }
    Glyph glyph(int code) const {
        Glyph g{};
        std::copy_n(data_.begin() + code * GLYPH_BYTES, GLYPH_BYTES, g.begin());
        return g;
    }

private:
    // A remainder of 2 marks a header whatever its bytes hold; so does a
    // recognised load address whatever the length.
    static bool has_load_address(std::span<const std::uint8_t> prefix, std::uint64_t length) {
        if (length < HEADER_BYTES)
            return false;
        if (length % GLYPH_BYTES == HEADER_BYTES)
            return true;
        if (prefix.size() < HEADER_BYTES || prefix[0] != 0)
            return false;
        return std::find(LOAD_ADDRESS_HIGH.begin(), LOAD_ADDRESS_HIGH.end(), prefix[1]) !=
               LOAD_ADDRESS_HIGH.end();
    }

    std::array<std::uint8_t, C64_PREFIX_BYTES - HEADER_BYTES> data_{};
    std::uint64_t count_ = 0;
};

// Rows 0 and 1 empty and something below them: the small "a" of a lower-case
// set rather than the capital "A" of an upper-case one, which reaches the top.
bool is_lower_case_set(const ScreenCodes& codes) {
    if (codes.count() < LOWER_CASE_MIN_GLYPHS)
        return false;
    const Glyph a = codes.glyph(C64_FIRST_LETTER_CODE);
    if (a[0] != 0 || a[1] != 0)
        return false;
    return std::any_of(a.begin() + 2, a.begin() + 7, [](std::uint8_t row) { return row != 0; });
}

} // namespace

FontData convert_64c_data(std::span<const std::uint8_t> prefix, std::uint64_t total_length) {
    const ScreenCodes codes(prefix, total_length);
    FontData font{};
    auto take = [&](int slot, int code) {
        if (codes.present(code))
            set_glyph_at(font, slot, codes.glyph(code));
    };

    for (int slot = C64_ASCII_SLOTS.first; slot <= C64_ASCII_SLOTS.last; ++slot)
        take(slot, c64_code_of_ascii_slot(slot));
    take(SLOT_AT, C64_AT_CODE);

    const bool lower_case = is_lower_case_set(codes);
    for (int k = 0; k < C64_LETTER_COUNT; ++k) {
        const int letter = C64_FIRST_LETTER_CODE + k;
        const int shifted = C64_FIRST_SHIFTED_LETTER_CODE + k;
        if (lower_case && codes.present(shifted))
            take(SLOT_CAPITAL_A + k, shifted);
        else
            take(SLOT_CAPITAL_A + k, letter);
        take(SLOT_SMALL_A + k, letter);
    }
    return font;
}

FontData convert_64c_data(std::span<const std::uint8_t> bytes) {
    return convert_64c_data(bytes, bytes.size());
}

} // namespace tvc
