#pragma once
// Unsigned integers stored low byte first, as the headers of PSF, Windows
// font and icon files keep them. The caller has checked that the bytes reach.

#include <cstddef>
#include <cstdint>
#include <span>

namespace tvc {

inline std::uint16_t le16(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

inline std::uint32_t le32(std::span<const std::uint8_t> b, std::size_t at) {
    return le16(b, at) | static_cast<std::uint32_t>(le16(b, at + 2)) << 16;
}

} // namespace tvc
