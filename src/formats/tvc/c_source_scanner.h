#pragma once
// The number scan behind the C source import, fed piece by piece so that a
// file of any size is read with bounded memory. Both the whole-text converter
// and the file loader drive it, so both give the same values whatever the
// size of the pieces: a match split between two pieces is still found.

#include "model/font_data.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

class QIODevice;

namespace tvc {

// Values beyond this count never change the font.
inline constexpr std::size_t C_SOURCE_MAX_VALUES = 2048;

// Scans ISO 8859-1 text for "0x" and two hex digits (non-overlapping, no
// boundary needed) and, alongside, for whole words of 1..3 decimal digits up
// to 255. Hex values win entirely when there is at least one.
class CSourceScanner {
public:
    void feed(std::span<const std::uint8_t> text);
    // The end of the text closes a decimal word that runs up to it.
    void finish();

    // 2048 hex values are in: nothing later in the text can change the result.
    bool complete() const { return hex_.size() >= C_SOURCE_MAX_VALUES; }

    // The values found so far (after finish(), all of them), at most 2048.
    const std::vector<std::uint8_t>& values() const { return hex_.empty() ? decimal_ : hex_; }

private:
    void feed_hex_only(const std::uint8_t* p, const std::uint8_t* end);
    void hex_step(std::uint8_t c);
    void end_word();

    enum class HexState : std::uint8_t { Idle, Zero, ZeroX, ZeroXDigit };
    HexState hex_state_ = HexState::Idle;
    std::uint8_t hex_high_ = 0;     // the first digit of a pending match
    bool hex_high_is_zero_ = false; // that digit may start a new "0x"
    std::vector<std::uint8_t> hex_;

    // The word of word characters now being read, if any.
    std::size_t word_length_ = 0;
    bool word_all_digits_ = true;
    unsigned word_value_ = 0;
    std::vector<std::uint8_t> decimal_;
};

// The font that a list of scanned values makes: 2048 or more are a PC ROM
// font, 1024 or more a raw font, fewer fill the buffer from the start.
FontData font_from_c_source_values(std::span<const std::uint8_t> values);

// Scans a device from its current position in pieces of `chunk_size` bytes,
// stopping early once 2048 hex values are in. Returns false on a read error.
bool scan_c_source(QIODevice& device, CSourceScanner& scanner, std::size_t chunk_size);

} // namespace tvc
