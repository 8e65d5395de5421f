// A byte-at-a-time state machine for each of the two scans, so that a file is
// read once, in pieces, without regular expressions and without keeping more
// than the values that can still matter. The stretches between digits, where
// neither machine can change state, are skipped a vector at a time.

#include "formats/tvc/c_source_scanner.h"

#include "formats/placement/glyph_placement.h"
#include "formats/tvc/converters.h"

#include <QIODevice>

#include "formats/tvc/byte_search.h"

#include <array>
#include <cstring>

namespace tvc {
namespace {

enum CharClass : std::uint8_t { WORD = 1, DIGIT = 2, HEX = 4 };

// Word characters are those of ISO 8859-1 that count as letters or digits:
// ASCII letters, digits and the underscore, the letters of the upper half, the
// ordinal indicators, the micro sign, superscripts 1..3 and the fractions.
constexpr std::array<std::uint8_t, 256> make_classes() {
    std::array<std::uint8_t, 256> t{};
    auto word = [&t](int from, int to) {
        for (int c = from; c <= to; ++c)
            t[c] |= WORD;
    };
    word('A', 'Z');
    word('a', 'z');
    word('_', '_');
    word(0xAA, 0xAA);
    word(0xB2, 0xB3);
    word(0xB5, 0xB5);
    word(0xB9, 0xBA);
    word(0xBC, 0xBE);
    word(0xC0, 0xD6);
    word(0xD8, 0xF6);
    word(0xF8, 0xFF);
    for (int c = '0'; c <= '9'; ++c)
        t[c] |= WORD | DIGIT | HEX;
    for (int c = 'a'; c <= 'f'; ++c)
        t[c] |= HEX;
    for (int c = 'A'; c <= 'F'; ++c)
        t[c] |= HEX;
    return t;
}
constexpr std::array<std::uint8_t, 256> CLASSES = make_classes();

constexpr std::uint8_t hex_value(std::uint8_t c) {
    if (c <= '9')
        return static_cast<std::uint8_t>(c - '0');
    return static_cast<std::uint8_t>((c | 0x20) - 'a' + 10);
}

// Longer words are remembered only as "too long".
constexpr std::size_t MAX_DECIMAL_DIGITS = 3;
constexpr unsigned MAX_BYTE = 255;

} // namespace

// Leftmost, non-overlapping matches of the fixed pattern "0x" hex hex: after
// a failed candidate only a '0' already read (the first digit of "0x0x")
// can begin the next one.
void CSourceScanner::hex_step(std::uint8_t c) {
    switch (hex_state_) {
    case HexState::Idle:
        if (c == '0')
            hex_state_ = HexState::Zero;
        break;
    case HexState::Zero:
        if (c == 'x')
            hex_state_ = HexState::ZeroX;
        else if (c != '0')
            hex_state_ = HexState::Idle;
        break;
    case HexState::ZeroX:
        if (CLASSES[c] & HEX) {
            hex_high_ = hex_value(c);
            hex_high_is_zero_ = c == '0';
            hex_state_ = HexState::ZeroXDigit;
        } else {
            hex_state_ = HexState::Idle;
        }
        break;
    case HexState::ZeroXDigit:
        if (CLASSES[c] & HEX) {
            if (hex_.size() < C_SOURCE_MAX_VALUES)
                hex_.push_back(static_cast<std::uint8_t>(hex_high_ * 16 + hex_value(c)));
            hex_state_ = HexState::Idle;
        } else if (hex_high_is_zero_ && c == 'x') {
            hex_state_ = HexState::ZeroX;
        } else {
            hex_state_ = HexState::Idle;
        }
        break;
    }
}

void CSourceScanner::end_word() {
    if (word_length_ >= 1 && word_length_ <= MAX_DECIMAL_DIGITS && word_all_digits_ &&
        word_value_ <= MAX_BYTE && decimal_.size() < C_SOURCE_MAX_VALUES)
        decimal_.push_back(static_cast<std::uint8_t>(word_value_));
    word_length_ = 0;
    word_all_digits_ = true;
    word_value_ = 0;
}

// Once a hex value is in, decimals no longer matter and only '0' can start
// anything, so idle stretches are skipped with memchr.
void CSourceScanner::feed_hex_only(const std::uint8_t* p, const std::uint8_t* end) {
    while (p < end && !complete()) {
        if (hex_state_ == HexState::Idle) {
            p = static_cast<const std::uint8_t*>(std::memchr(p, '0', end - p));
            if (!p)
                return;
        }
        hex_step(*p++);
    }
}

// Every value begins with a digit: the '0' of "0x" or the first digit of a
// decimal word. So while nothing is pending (no part of "0x" read, no word
// of digits open) the scan jumps to the next digit, and of the text jumped
// over only its last character matters: a word character there makes the
// digit part of a longer word, which can be no decimal value.
void CSourceScanner::feed(std::span<const std::uint8_t> text) {
    const std::uint8_t* p = text.data();
    const std::uint8_t* const end = p + text.size();
    while (p < end && hex_.empty()) {
        if (hex_state_ == HexState::Idle && (word_length_ == 0 || !word_all_digits_)) {
            const std::uint8_t* const digit = find_digit(p, end);
            if (digit != p) {
                const bool in_word = (CLASSES[digit[-1]] & WORD) != 0;
                word_length_ = in_word ? 1 : 0;
                word_all_digits_ = !in_word;
                word_value_ = 0;
                p = digit;
                if (p == end)
                    return;
            }
        }
        const std::uint8_t c = *p++;
        if (c == '0' || hex_state_ != HexState::Idle)
            hex_step(c);
        const std::uint8_t cls = CLASSES[c];
        if (cls & WORD) {
            if (word_length_ <= MAX_DECIMAL_DIGITS) {
                ++word_length_;
                if (cls & DIGIT)
                    word_value_ = word_value_ * 10 + (c - '0');
                else
                    word_all_digits_ = false;
            }
        } else if (word_length_ != 0) {
            end_word();
        }
    }
    if (p < end)
        feed_hex_only(p, end);
}

void CSourceScanner::finish() {
    end_word();
}

FontData font_from_c_source_values(std::span<const std::uint8_t> values) {
    if (values.size() >= C_SOURCE_MAX_VALUES)
        return *place_pc_rom(values, nullptr).font;
    return font_from_bytes(values);
}

bool scan_c_source(QIODevice& device, CSourceScanner& scanner, std::size_t chunk_size) {
    std::vector<std::uint8_t> buffer(chunk_size == 0 ? 1 : chunk_size);
    while (!scanner.complete()) {
        const qint64 n =
            device.read(reinterpret_cast<char*>(buffer.data()), static_cast<qint64>(buffer.size()));
        if (n < 0)
            return false;
        if (n == 0)
            break;
        scanner.feed(std::span(buffer.data(), static_cast<std::size_t>(n)));
    }
    scanner.finish();
    return true;
}

} // namespace tvc
