#pragma once
// The converters of foreign font formats. Each takes the whole content of a
// file and returns a complete font; none can fail: any input, however short,
// long or malformed, gives a font, at worst a blank one.

#include "model/font_data.h"

#include <QStringView>

#include <cstddef>
#include <cstdint>
#include <span>

namespace tvc {

// A 256-character 8x8 PC ROM font (PixelFontEdit .pf, or any 2048-byte file).
FontData convert_pf_data(std::span<const std::uint8_t> bytes);

// A Commodore 64 character set with an optional two-byte load address.
FontData convert_64c_data(std::span<const std::uint8_t> bytes);

// The Commodore 64 conversion reads no screen code above 90, so beyond the
// input's length it needs only its first C64_PREFIX_BYTES bytes (the header
// and 91 glyphs). This form takes that prefix and the whole input's length;
// missing prefix bytes read as zero.
inline constexpr std::size_t C64_PREFIX_BYTES = 2 + 91 * 8;
FontData convert_64c_data(std::span<const std::uint8_t> prefix, std::uint64_t total_length);

// Byte values of a font array in C source or any text (every character one
// ISO 8859-1 character): hexadecimal "0xNN" if any, else whole-word decimals.
FontData convert_c_source_data(QStringView text);

} // namespace tvc
