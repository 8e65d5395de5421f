// PNG in Qt Core and zlib: every colour type and bit depth, palettes with
// their transparency, Adam7 interlacing. The chunks are walked and their CRCs
// checked before anything is inflated, so a file that claims more than it
// holds is refused before any memory is taken; the picture is inflated row by
// row straight into the pixel buffer.
//
// The pixels are those Qt's reader gives once converted to 32-bit ARGB, so
// that a sheet reads the same through either: 16-bit samples are rounded to
// 8 bits as Qt rounds them, low bit depths are spread over 0..255, a palette
// index past the palette takes the first entry. Where Qt's reader makes no
// sense of a valid file (the transparent colour of a 16-bit RGB picture), the
// file's own meaning is kept. A transparent colour keeps its colour: the
// sheet import ignores alpha.

#include "formats/picture/pixel_picture.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <span>

namespace tvc {
namespace {

constexpr std::uint32_t MAX_CHUNK_LENGTH = 0x7FFFFFFF;
// libpng's own limit on either dimension, which Qt's reader keeps: a larger
// picture it calls damaged.
constexpr std::uint32_t MAX_DIMENSION = 1000000;
constexpr std::size_t IHDR_LENGTH = 13;
constexpr std::size_t MAX_PALETTE = 256;

enum ColourType { GREY = 0, RGB = 2, PALETTE = 3, GREY_ALPHA = 4, RGBA = 6 };

std::uint32_t be32(const uchar* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
           std::uint32_t{p[3]};
}

unsigned be16(const uchar* p) {
    return (unsigned{p[0]} << 8) | unsigned{p[1]};
}

// 16 bits to 8, rounded to the nearest as Qt's conversions round them.
std::uint32_t to_8_bits(unsigned v) {
    return (v * 255 + 32767) / 65535;
}

std::uint32_t argb(std::uint32_t a, std::uint32_t r, std::uint32_t g, std::uint32_t b) {
    return (a << 24) | (r << 16) | (g << 8) | b;
}

struct Header {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    int depth = 0;
    int colour = 0;
    bool interlaced = false;

    int channels() const {
        switch (colour) {
        case RGB:
            return 3;
        case GREY_ALPHA:
            return 2;
        case RGBA:
            return 4;
        default:
            return 1;
        }
    }
    int bits_per_pixel() const { return channels() * depth; }
};

bool valid_header(const uchar* d, Header& h) {
    h.width = be32(d);
    h.height = be32(d + 4);
    h.depth = d[8];
    h.colour = d[9];
    const int compression = d[10];
    const int filter = d[11];
    const int interlace = d[12];
    h.interlaced = interlace == 1;
    if (h.width == 0 || h.height == 0 || h.width > MAX_DIMENSION || h.height > MAX_DIMENSION)
        return false;
    if (compression != 0 || filter != 0 || interlace > 1)
        return false;
    const int depth = h.depth;
    const bool low = depth == 1 || depth == 2 || depth == 4;
    switch (h.colour) {
    case GREY:
        return low || depth == 8 || depth == 16;
    case PALETTE:
        return low || depth == 8;
    case RGB:
    case GREY_ALPHA:
    case RGBA:
        return depth == 8 || depth == 16;
    default:
        return false;
    }
}

// What the chunks say, once every one of them up to IEND is whole.
struct Chunks {
    Header header;
    std::array<std::uint32_t, MAX_PALETTE> palette{}; // opaque colours
    std::size_t palette_size = 0;
    QByteArrayView transparency; // tRNS data, when it applies
    std::vector<QByteArrayView> image_data;
};

bool is_letter(uchar c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Walks the chunks; false for a file that is damaged as a PNG reader sees
// it: a chunk cut short or with a wrong CRC, critical chunks missing,
// repeated, out of order or unknown, no IEND.
bool walk_chunks(QByteArrayView bytes, Chunks& out) {
    const auto* data = reinterpret_cast<const uchar*>(bytes.data());
    const std::size_t size = static_cast<std::size_t>(bytes.size());
    std::size_t pos = 8;
    bool have_header = false;
    bool have_palette = false;
    bool in_image_data = false;
    bool after_image_data = false;
    for (;;) {
        if (size - pos < 12)
            return false;
        const std::uint32_t length = be32(data + pos);
        const uchar* type = data + pos + 4;
        if (length > MAX_CHUNK_LENGTH || length > size - pos - 12)
            return false;
        const uchar* body = type + 4;
        const std::uint32_t crc =
            static_cast<std::uint32_t>(crc32(crc32(0L, type, 4), body, static_cast<uInt>(length)));
        if (be32(body + length) != crc)
            return false;
        for (int i = 0; i < 4; ++i)
            if (!is_letter(type[i]))
                return false;
        pos += std::size_t{length} + 12;
        const QByteArrayView chunk(reinterpret_cast<const char*>(body), length);
        const auto named = [&](const char* name) { return std::memcmp(type, name, 4) == 0; };

        if (!have_header) {
            if (!named("IHDR") || length != IHDR_LENGTH || !valid_header(body, out.header))
                return false;
            have_header = true;
            continue;
        }
        if (in_image_data && !named("IDAT")) {
            in_image_data = false;
            after_image_data = true;
        }
        if (named("IDAT")) {
            if (after_image_data || (out.header.colour == PALETTE && !have_palette))
                return false;
            in_image_data = true;
            out.image_data.push_back(chunk);
        } else if (named("IEND")) {
            return after_image_data || in_image_data;
        } else if (named("PLTE")) {
            if (have_palette || in_image_data || after_image_data)
                return false;
            have_palette = true;
            if (out.header.colour == GREY || out.header.colour == GREY_ALPHA)
                continue; // ignored in a grey picture
            if (length == 0 || length % 3 != 0 || length / 3 > MAX_PALETTE)
                return false;
            if (out.header.colour != PALETTE)
                continue; // a suggestion for displays with few colours
            out.palette_size =
                std::min<std::size_t>(length / 3, std::size_t{1} << out.header.depth);
            for (std::size_t i = 0; i < out.palette_size; ++i)
                out.palette[i] = argb(0xFF, body[3 * i], body[3 * i + 1], body[3 * i + 2]);
        } else if (named("IHDR")) {
            return false;
        } else if (!(type[0] & 0x20)) {
            return false; // an unknown critical chunk
        } else if (named("tRNS") && !in_image_data && !after_image_data &&
                   out.transparency.isNull()) {
            const int colour = out.header.colour;
            const bool fits =
                (colour == GREY && length == 2) || (colour == RGB && length == 6) ||
                (colour == PALETTE && have_palette && length > 0 && length <= out.palette_size);
            if (fits)
                out.transparency = chunk;
        }
    }
}

// The IDAT chunks as one zlib stream, inflated on demand. The stream's
// header is checked here and the rest inflated raw: the decoder stops once it
// has every row, before the checksum at the stream's end, so zlib need not
// keep a checksum of every byte.
class ImageDataStream {
public:
    explicit ImageDataStream(const std::vector<QByteArrayView>& parts) : parts_(parts) {
        uchar cmf = 0;
        uchar flags = 0;
        if (!take(cmf) || !take(flags))
            return;
        const bool deflate = (cmf & 0x0F) == 8 && (cmf >> 4) <= 7;
        const bool sound = (cmf * 256 + flags) % 31 == 0 && !(flags & 0x20); // no dictionary
        ok_ = deflate && sound && inflateInit2(&zs_, -MAX_WBITS) == Z_OK;
        started_ = ok_;
    }
    ~ImageDataStream() {
        if (started_)
            inflateEnd(&zs_);
    }
    ImageDataStream(const ImageDataStream&) = delete;
    ImageDataStream& operator=(const ImageDataStream&) = delete;

    // Fills `into` with the next `size` bytes; false when the stream is
    // broken or ends first.
    bool read(uchar* into, std::size_t size) {
        if (!ok_)
            return false;
        zs_.next_out = into;
        zs_.avail_out = static_cast<uInt>(size);
        while (zs_.avail_out > 0) {
            if (zs_.avail_in == 0 && !feed())
                return false;
            const int rc = inflate(&zs_, Z_NO_FLUSH);
            if (rc == Z_STREAM_END)
                return zs_.avail_out == 0;
            if (rc != Z_OK)
                return false;
        }
        return true;
    }

private:
    // The next IDAT chunk's data as input; false after the last.
    bool feed() {
        while (next_ < parts_.size()) {
            const QByteArrayView part = parts_[next_++];
            zs_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(part.data()));
            zs_.avail_in = static_cast<uInt>(part.size());
            if (zs_.avail_in > 0)
                return true;
        }
        return false;
    }
    bool take(uchar& byte) {
        if (zs_.avail_in == 0 && !feed())
            return false;
        byte = *zs_.next_in++;
        --zs_.avail_in;
        return true;
    }

    const std::vector<QByteArrayView>& parts_;
    std::size_t next_ = 0;
    z_stream zs_{};
    bool ok_ = false;
    bool started_ = false;
};

int paeth(int a, int b, int c) {
    const int pa = std::abs(b - c); // |p - a| for p = a + b - c
    const int pb = std::abs(a - c);
    const int pc = std::abs(a + b - 2 * c);
    if (pa <= pb && pa <= pc)
        return a;
    return pb <= pc ? b : c;
}

// Undoes the row's filter in place, `previous` being the row above (zeros
// for the first row of a pass). The first pixel's bytes have no left
// neighbour and are done apart, so the loops over the rest do not branch.
bool unfilter(int filter, uchar* row, const uchar* previous, std::size_t length, std::size_t bpp) {
    const std::size_t first = std::min(bpp, length);
    switch (filter) {
    case 0:
        return true;
    case 1:
        for (std::size_t i = bpp; i < length; ++i)
            row[i] = static_cast<uchar>(row[i] + row[i - bpp]);
        return true;
    case 2:
        for (std::size_t i = 0; i < length; ++i)
            row[i] = static_cast<uchar>(row[i] + previous[i]);
        return true;
    case 3:
        for (std::size_t i = 0; i < first; ++i)
            row[i] = static_cast<uchar>(row[i] + (previous[i] >> 1));
        for (std::size_t i = bpp; i < length; ++i)
            row[i] = static_cast<uchar>(row[i] + ((row[i - bpp] + previous[i]) >> 1));
        return true;
    case 4:
        for (std::size_t i = 0; i < first; ++i)
            row[i] = static_cast<uchar>(row[i] + previous[i]);
        for (std::size_t i = bpp; i < length; ++i)
            row[i] =
                static_cast<uchar>(row[i] + paeth(row[i - bpp], previous[i], previous[i - bpp]));
        return true;
    default:
        return false;
    }
}

// Turns unfiltered rows into ARGB pixels.
class PixelConverter {
public:
    explicit PixelConverter(const Chunks& chunks) : h_(chunks.header) {
        const QByteArrayView t = chunks.transparency;
        const auto* td = reinterpret_cast<const uchar*>(t.data());
        if (h_.colour == GREY && t.size() == 2) {
            has_key_ = true;
            key_[0] = be16(td);
        } else if (h_.colour == RGB && t.size() == 6) {
            has_key_ = true;
            for (int i = 0; i < 3; ++i)
                key_[i] = be16(td + 2 * i);
        }
        for (std::size_t i = 0; i < chunks.palette_size; ++i) {
            const std::uint32_t alpha =
                i < static_cast<std::size_t>(t.size()) && h_.colour == PALETTE
                    ? std::uint32_t{td[i]}
                    : 0xFF;
            palette_[i] = (chunks.palette[i] & 0xFFFFFF) | (alpha << 24);
        }
        // Qt reads a 1-bit palette picture of one colour with white for the
        // other; a deeper one takes the first colour for an index past the
        // palette.
        for (std::size_t i = chunks.palette_size; i < MAX_PALETTE; ++i)
            palette_[i] = h_.depth == 1 ? 0xFFFFFFFF : palette_[0];
        // Below 8 bits a sample a pixel's value is one of a few: each looked
        // up rather than worked out again for every pixel.
        if (h_.depth < 8) {
            const unsigned top = (1u << h_.depth) - 1;
            for (unsigned v = 0; v <= top; ++v)
                small_[v] = h_.colour == PALETTE ? palette_[v] : grey(v * 255 / top, v);
        }
    }

    void convert(const uchar* row, std::size_t count, std::uint32_t* out, std::size_t step) const {
        if (h_.depth == 8 && convert_8_bits(row, count, out, step))
            return;
        const int depth = h_.depth;
        if (depth < 8) {
            convert_small_samples(row, count, out, step);
            return;
        }
        for (std::size_t i = 0; i < count; ++i, out += step) {
            const std::size_t bytes = static_cast<std::size_t>(depth / 8);
            const uchar* p = row + i * bytes * static_cast<std::size_t>(h_.channels());
            const auto sample = [&](int channel) {
                return depth == 8 ? unsigned{p[channel]} : be16(p + 2 * channel);
            };
            const auto eight = [&](int channel) {
                return depth == 8 ? std::uint32_t{p[channel]} : to_8_bits(be16(p + 2 * channel));
            };
            switch (h_.colour) {
            case GREY:
                *out = grey(eight(0), sample(0));
                break;
            case PALETTE:
                *out = palette_[p[0]];
                break;
            case GREY_ALPHA: {
                const std::uint32_t g = eight(0);
                *out = argb(eight(1), g, g, g);
                break;
            }
            case RGB: {
                const bool clear = has_key_ && sample(0) == key_[0] && sample(1) == key_[1] &&
                                   sample(2) == key_[2];
                *out = argb(clear ? 0 : 0xFF, eight(0), eight(1), eight(2));
                break;
            }
            default:
                *out = argb(eight(3), eight(0), eight(1), eight(2));
                break;
            }
        }
    }

private:
    void convert_small_samples(const uchar* row, std::size_t count, std::uint32_t* out,
                               std::size_t step) const {
        const unsigned depth = h_.depth;
        const unsigned per_byte = 8 / depth;
        const unsigned mask = (1u << depth) - 1;
        for (std::size_t i = 0; i < count; ++row) {
            const unsigned byte = *row;
            const std::size_t in_byte = std::min<std::size_t>(per_byte, count - i);
            for (std::size_t k = 0; k < in_byte; ++k, ++i, out += step)
                *out = small_[(byte >> (8 - depth * (k + 1))) & mask];
        }
    }

    // The common kinds of 8 bits a sample, pixel by pixel without a choice
    // for each; false for the others.
    bool convert_8_bits(const uchar* p, std::size_t count, std::uint32_t* out,
                        std::size_t step) const {
        switch (h_.colour) {
        case RGB:
            if (has_key_)
                return false;
            for (std::size_t i = 0; i < count; ++i, out += step, p += 3)
                *out = argb(0xFF, p[0], p[1], p[2]);
            return true;
        case RGBA:
            for (std::size_t i = 0; i < count; ++i, out += step, p += 4)
                *out = argb(p[3], p[0], p[1], p[2]);
            return true;
        case GREY:
            if (has_key_)
                return false;
            for (std::size_t i = 0; i < count; ++i, out += step, ++p)
                *out = argb(0xFF, *p, *p, *p);
            return true;
        case PALETTE:
            for (std::size_t i = 0; i < count; ++i, out += step, ++p)
                *out = palette_[*p];
            return true;
        default:
            return false;
        }
    }

    std::uint32_t grey(std::uint32_t level, unsigned sample) const {
        const std::uint32_t alpha = has_key_ && sample == key_[0] ? 0 : 0xFF;
        return argb(alpha, level, level, level);
    }

    const Header& h_;
    std::array<std::uint32_t, MAX_PALETTE> palette_{};
    std::array<std::uint32_t, 16> small_{};
    bool has_key_ = false;
    std::array<unsigned, 3> key_{};
};

struct Pass {
    int x0, y0, dx, dy;
};
constexpr std::array<Pass, 7> ADAM7{{{0, 0, 8, 8},
                                     {4, 0, 8, 8},
                                     {0, 4, 4, 8},
                                     {2, 0, 4, 4},
                                     {0, 2, 2, 4},
                                     {1, 0, 2, 2},
                                     {0, 1, 1, 2}}};
constexpr Pass WHOLE{0, 0, 1, 1};

bool read_passes(const Chunks& chunks, PixelPicture& picture) {
    const Header& h = chunks.header;
    const PixelConverter converter(chunks);
    ImageDataStream stream(chunks.image_data);
    const std::size_t bits = static_cast<std::size_t>(h.bits_per_pixel());
    const std::size_t bpp = std::max<std::size_t>(1, bits / 8);
    const std::size_t width = h.width;
    std::vector<uchar> row;
    std::vector<uchar> previous;
    const auto passes =
        h.interlaced ? std::span<const Pass>(ADAM7) : std::span<const Pass>(&WHOLE, 1);
    for (const Pass& pass : passes) {
        const std::size_t x0 = static_cast<std::size_t>(pass.x0);
        const std::size_t dx = static_cast<std::size_t>(pass.dx);
        if (x0 >= width || static_cast<std::uint32_t>(pass.y0) >= h.height)
            continue;
        const std::size_t count = (width - x0 + dx - 1) / dx;
        const std::size_t length = (count * bits + 7) / 8;
        row.assign(length + 1, 0);
        previous.assign(length, 0);
        for (std::size_t y = static_cast<std::size_t>(pass.y0); y < h.height;
             y += static_cast<std::size_t>(pass.dy)) {
            if (!stream.read(row.data(), row.size()) ||
                !unfilter(row[0], row.data() + 1, previous.data(), length, bpp))
                return false;
            converter.convert(row.data() + 1, count, picture.pixels.data() + y * width + x0, dx);
            std::memcpy(previous.data(), row.data() + 1, length);
        }
    }
    return true;
}

} // namespace

PictureDecode decode_png(QByteArrayView bytes, int max_decoded_mib) {
    PictureDecode result;
    Chunks chunks;
    if (!is_png_data(bytes) || !walk_chunks(bytes, chunks)) {
        result.reason = damaged_picture_reason();
        return result;
    }
    const Header& h = chunks.header;
    const QSize size(static_cast<int>(h.width), static_cast<int>(h.height));
    const bool wide = h.depth == 16 && h.colour != GREY;
    if (decoded_picture_bytes(size, wide ? 64 : 32) > (qint64{max_decoded_mib} << 20)) {
        result.reason = picture_too_large_reason(size);
        return result;
    }
    PixelPicture picture;
    picture.width = size.width();
    picture.height = size.height();
    picture.pixels.assign(static_cast<std::size_t>(h.width) * h.height, 0);
    if (!read_passes(chunks, picture)) {
        result.reason = damaged_picture_reason();
        return result;
    }
    result.picture = std::move(picture);
    return result;
}

} // namespace tvc
