#include "formats/sheet/png_chunks.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include <zlib.h>

namespace tvc {
namespace {

constexpr std::array<char, 8> PNG_SIGNATURE{'\x89', 'P', 'N', 'G', '\r', '\n', '\x1a', '\n'};
constexpr std::uint32_t MAX_CHUNK_LENGTH = 0x7FFFFFFF; // the largest a PNG chunk may claim
constexpr int GREY_COLOUR_TYPE = 0;
constexpr qint64 IHDR_LENGTH = 13;
constexpr qint64 COLOUR_TYPE_OFFSET = 9; // within the IHDR data
constexpr qint64 READ_PIECE = 16 * 1024;

// The CRC-32 of PNG, which is zlib's: its own routine reads several bytes a
// step, where a byte-at-a-time loop was the larger part of a sheet import.
std::uint32_t crc_update(std::uint32_t crc, const char* data, qint64 size) {
    return static_cast<std::uint32_t>(
        crc32(crc, reinterpret_cast<const Bytef*>(data), static_cast<uInt>(size)));
}

std::uint32_t big_endian(const char* p) {
    return (std::uint32_t{static_cast<std::uint8_t>(p[0])} << 24) |
           (std::uint32_t{static_cast<std::uint8_t>(p[1])} << 16) |
           (std::uint32_t{static_cast<std::uint8_t>(p[2])} << 8) |
           std::uint32_t{static_cast<std::uint8_t>(p[3])};
}

bool read_exact(QIODevice& device, char* into, qint64 size) {
    qint64 got = 0;
    while (got < size) {
        const qint64 n = device.read(into + got, size - got);
        if (n <= 0)
            return false;
        got += n;
    }
    return true;
}

} // namespace

PngChunkWalk walk_png_chunks(QIODevice& device) {
    PngChunkWalk walk;
    std::array<char, 8> signature{};
    if (!read_exact(device, signature.data(), 8) || signature != PNG_SIGNATURE)
        return walk;
    walk.is_png = true;

    const qint64 end = device.size(); // sequential devices report what is buffered
    // Not cleared: only what a read has filled is looked at.
    std::array<char, READ_PIECE> piece;
    int colour_type = -1;
    for (bool first = true;; first = false) {
        const qint64 chunk_start = device.pos();
        std::array<char, 8> head{};
        if (!read_exact(device, head.data(), 8))
            return walk; // no IEND
        const std::uint32_t length = big_endian(head.data());
        const char* type = head.data() + 4;
        // The length must fit in what is left, with the CRC after the data.
        if (length > MAX_CHUNK_LENGTH ||
            (!device.isSequential() && qint64{length} + 4 > end - device.pos()))
            return walk;
        const bool is_ihdr = std::memcmp(type, "IHDR", 4) == 0;
        if (first != is_ihdr || (is_ihdr && length != IHDR_LENGTH))
            return walk;

        std::uint32_t crc = crc_update(0, type, 4);
        for (qint64 left = length; left > 0;) {
            const qint64 n = std::min(left, READ_PIECE);
            if (!read_exact(device, piece.data(), n))
                return walk;
            if (is_ihdr)
                colour_type = static_cast<std::uint8_t>(piece[COLOUR_TYPE_OFFSET]);
            crc = crc_update(crc, piece.data(), n);
            left -= n;
        }
        std::array<char, 4> stored{};
        if (!read_exact(device, stored.data(), 4) || big_endian(stored.data()) != crc)
            return walk;

        if (std::memcmp(type, "tRNS", 4) == 0 && colour_type == GREY_COLOUR_TYPE) {
            walk.grey_trns_offset = chunk_start;
            walk.grey_trns_size = device.pos() - chunk_start;
        }
        if (std::memcmp(type, "IEND", 4) == 0) {
            walk.sound = true;
            return walk;
        }
    }
}

} // namespace tvc
