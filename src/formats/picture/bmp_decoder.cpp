// BMP in Qt Core: 1, 4 and 8 bits with a palette, 16, 24 and 32 bits plain
// or by bit fields, bottom-up and top-down. Run-length encoded files are left
// to Qt's reader.
//
// The header is judged, and the pixels are made, exactly as Qt's reader does
// (its channel scaling of bit fields, its palette of a 1-bit picture), so that
// a sheet reads the same through either. One thing is sounder: a file whose
// pixel data ends early is refused as damaged, where Qt's reader left the
// missing rows as whatever the memory held.

#include "formats/picture/pixel_picture.h"

#include <algorithm>
#include <array>
#include <climits>

namespace tvc {
namespace {

constexpr std::size_t FILE_HEADER = 14;
constexpr std::uint32_t OLD_HEADER = 12; // OS/2 1.x: 16-bit dimensions, 3-byte palette entries
constexpr std::int64_t MAX_PIXELS = std::int64_t{16384} * 16384;

enum Compression { BI_RGB = 0, BI_RLE8 = 1, BI_RLE4 = 2, BI_BITFIELDS = 3 };

class Bytes {
public:
    explicit Bytes(QByteArrayView bytes)
        : data_(reinterpret_cast<const uchar*>(bytes.data())),
          size_(static_cast<std::size_t>(bytes.size())) {}

    std::size_t size() const { return size_; }
    bool has(std::size_t pos, std::size_t count) const {
        return pos <= size_ && count <= size_ - pos;
    }
    const uchar* at(std::size_t pos) const { return data_ + pos; }
    std::uint32_t u32(std::size_t pos) const {
        return std::uint32_t{data_[pos]} | std::uint32_t{data_[pos + 1]} << 8 |
               std::uint32_t{data_[pos + 2]} << 16 | std::uint32_t{data_[pos + 3]} << 24;
    }
    std::int32_t i32(std::size_t pos) const { return static_cast<std::int32_t>(u32(pos)); }
    std::uint16_t u16(std::size_t pos) const {
        return static_cast<std::uint16_t>(data_[pos] | data_[pos + 1] << 8);
    }

private:
    const uchar* data_;
    std::size_t size_;
};

struct InfoHeader {
    std::uint32_t size = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    int planes = 0;
    int bits = 0;
    std::int32_t compression = 0;
    std::int32_t colours_used = 0;
    std::array<std::uint32_t, 4> masks{}; // red, green, blue, alpha (Windows v4 and v5)
    std::size_t end = 0;                  // where reading the header stopped
};

bool is_full_header(std::uint32_t size) {
    return size == 40 || size == 64 || size == 108 || size == 124;
}

// The info header as Qt's reader takes it: the four sizes it knows read in
// full, anything else read as the old OS/2 header.
bool read_info_header(const Bytes& in, InfoHeader& h) {
    std::size_t pos = FILE_HEADER;
    if (!in.has(pos, 4))
        return false;
    h.size = in.u32(pos);
    if (is_full_header(h.size)) {
        const std::size_t length = h.size >= 108 ? h.size : 40;
        if (!in.has(pos, length))
            return false;
        h.width = in.i32(pos + 4);
        h.height = in.i32(pos + 8);
        h.planes = in.u16(pos + 12);
        h.bits = in.u16(pos + 14);
        h.compression = in.i32(pos + 16);
        h.colours_used = in.i32(pos + 32);
        if (h.size >= 108)
            for (std::size_t i = 0; i < 4; ++i)
                h.masks[i] = in.u32(pos + 40 + 4 * i);
        h.end = pos + length;
    } else {
        if (!in.has(pos, 12))
            return false;
        h.width = static_cast<std::int16_t>(in.u16(pos + 4));
        h.height = static_cast<std::int16_t>(in.u16(pos + 6));
        h.planes = in.u16(pos + 8);
        h.bits = in.u16(pos + 10);
        h.end = pos + 12;
    }
    return true;
}

bool acceptable(const InfoHeader& h) {
    const int bits = h.bits;
    const std::int32_t c = h.compression;
    if (!(bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32) ||
        h.planes != 1)
        return false;
    if (!(c == BI_RGB || (bits == 4 && c == BI_RLE4) || (bits == 8 && c == BI_RLE8) ||
          ((bits == 16 || bits == 32) && c == BI_BITFIELDS)))
        return false;
    if (h.height == INT_MIN || h.width <= 0 || h.height == 0)
        return false;
    return std::int64_t{h.width} * std::abs(std::int64_t{h.height}) <= MAX_PIXELS;
}

int shift_of(std::uint32_t mask) {
    int shift = 0;
    while (mask && !(mask & 1)) {
        ++shift;
        mask >>= 1;
    }
    return shift;
}

// One channel of a 16- or 32-bit pixel: its bits shifted down and multiplied
// by 256 / (its largest value + 1), as Qt's reader scales them.
struct Channel {
    std::uint32_t mask = 0;
    int shift = 0;
    std::uint32_t scale = 1;

    static std::optional<Channel> of(std::uint32_t mask) {
        Channel c{mask, shift_of(mask), 1};
        const std::uint32_t largest = mask >> c.shift;
        if (largest + 1 == 0)
            return std::nullopt;
        c.scale = 256 / (largest + 1);
        return c;
    }
    std::uint32_t operator()(std::uint32_t pixel) const {
        return (((pixel & mask) >> shift) * scale) & 0xFF;
    }
};

} // namespace

PictureDecode decode_bmp(QByteArrayView bytes, int max_decoded_mib) {
    PictureDecode result;
    result.reason = damaged_picture_reason();
    const Bytes in(bytes);
    InfoHeader h;
    if (!in.has(0, FILE_HEADER) || !is_bmp_data(bytes) || !read_info_header(in, h) ||
        !acceptable(h))
        return result;
    const int width = h.width;
    const int height = h.height < 0 ? -h.height : h.height;
    if (decoded_picture_bytes(QSize(width, height), 32) > (qint64{max_decoded_mib} << 20)) {
        result.reason = picture_too_large_reason(QSize(width, height));
        return result;
    }
    if (h.compression == BI_RLE4 || h.compression == BI_RLE8) {
        result.reason.clear(); // left to Qt's reader
        return result;
    }
    if (h.end >= in.size())
        return result;

    // The palette or the masks follow the info header, whatever was read of it.
    const std::int64_t declared = std::int64_t{FILE_HEADER} + std::int32_t(h.size);
    std::size_t pos = declared >= 0 ? static_cast<std::size_t>(declared) : h.end;
    const bool bitfields = h.compression == BI_BITFIELDS;
    std::array<std::uint32_t, 4> masks = h.masks;
    if (h.size < 108 && bitfields) {
        if (!in.has(pos, 12))
            return result;
        for (std::size_t i = 0; i < 3; ++i)
            masks[i] = in.u32(pos + 4 * i);
        pos += 12;
    }
    const bool alpha =
        (bitfields || (h.compression == BI_RGB && h.bits == 32 && masks[3] == 0xFF000000)) &&
        masks[3] != 0;

    std::array<std::uint32_t, 256> palette{};
    std::size_t colours = 0;
    std::array<Channel, 4> channels{};
    if (h.bits <= 8) {
        const std::int64_t count = h.colours_used ? h.colours_used : 1 << h.bits;
        if (count < 1 || count > 256)
            return result;
        colours = static_cast<std::size_t>(count);
        const std::size_t entry = h.size == OLD_HEADER ? 3 : 4;
        for (std::size_t i = 0; i < colours; ++i, pos += entry) {
            // Qt's reader wants more to follow each entry.
            if (!in.has(pos, entry + 1))
                return result;
            const uchar* e = in.at(pos);
            palette[i] = 0xFF000000u | std::uint32_t{e[2]} << 16 | std::uint32_t{e[1]} << 8 | e[0];
        }
        // Past the palette: a 1-bit picture's missing second colour is white,
        // a deeper picture's missing colours transparent black.
        if (h.bits == 1 && colours == 1)
            palette[1] = 0xFFFFFFFF;
    } else {
        if (!bitfields)
            masks = h.bits == 16 ? std::array<std::uint32_t, 4>{0x7C00, 0x03E0, 0x001F, masks[3]}
                                 : std::array<std::uint32_t, 4>{0xFF0000, 0xFF00, 0xFF, masks[3]};
        for (std::size_t i = 0; i < 4; ++i) {
            const auto channel = Channel::of(masks[i]);
            if (!channel && (i < 3 || alpha))
                return result;
            if (channel)
                channels[i] = *channel;
        }
        if (!bitfields && h.bits == 16) // 5 bits a channel, each as value * 8
            channels = {Channel{0x7C00, 7, 1}, Channel{0x03E0, 2, 1}, Channel{0x001F, 0, 8},
                        channels[3]};
    }

    const std::int32_t offset = in.i32(10);
    if (offset >= 0 && static_cast<std::size_t>(offset) > pos)
        pos = static_cast<std::size_t>(offset);
    const std::size_t stride = (static_cast<std::size_t>(width) * h.bits + 31) / 32 * 4;
    const std::size_t used = (static_cast<std::size_t>(width) * h.bits + 7) / 8;
    // Every row whole; the last may lack its padding.
    if (!in.has(pos, stride * static_cast<std::size_t>(height - 1) + used))
        return result;

    PixelPicture picture;
    picture.width = width;
    picture.height = height;
    picture.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    const std::size_t bytes_per_pixel = static_cast<std::size_t>(h.bits / 8);
    for (int row = 0; row < height; ++row) {
        const uchar* p = in.at(pos + stride * static_cast<std::size_t>(row));
        const int y = h.height < 0 ? row : height - 1 - row;
        std::uint32_t* out = picture.pixels.data() + static_cast<std::size_t>(y) * width;
        for (int x = 0; x < width; ++x) {
            if (h.bits <= 8) {
                const std::size_t bit = static_cast<std::size_t>(x) * h.bits;
                const unsigned index =
                    (p[bit / 8] >> (8 - h.bits - static_cast<int>(bit % 8))) & ((1u << h.bits) - 1);
                out[x] = index < colours || h.bits == 1 ? palette[index] : 0;
                continue;
            }
            const uchar* b = p + static_cast<std::size_t>(x) * bytes_per_pixel;
            std::uint32_t c = std::uint32_t{b[0]} | std::uint32_t{b[1]} << 8;
            if (h.bits > 16)
                c |= std::uint32_t{b[2]} << 16;
            if (h.bits > 24)
                c |= std::uint32_t{b[3]} << 24;
            const std::uint32_t a = alpha ? channels[3](c) : 0xFF;
            out[x] = a << 24 | channels[0](c) << 16 | channels[1](c) << 8 | channels[2](c);
        }
    }
    result.reason.clear();
    result.picture = std::move(picture);
    return result;
}

} // namespace tvc
