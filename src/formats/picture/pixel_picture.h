#pragma once
// A decoded picture as the font sheet import needs it: its size and its
// pixels as 32-bit ARGB (alpha not premultiplied), row by row from the top.
// The PNG and BMP decoders produce it with Qt Core and zlib alone, so that
// reading a sheet never loads Qt Gui; they refuse what Qt's reader refused,
// in the same words, and take no more memory than it would.

#include <QByteArrayView>
#include <QSize>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace tvc {

struct PixelPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels; // width * height, 0xAARRGGBB

    std::uint32_t pixel(int x, int y) const {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)];
    }
};

// What a decoder made of the bytes: a picture, or the reason it refuses
// them, or neither when the file is of a kind it leaves to Qt's reader (a
// run-length encoded BMP).
struct PictureDecode {
    std::optional<PixelPicture> picture;
    QString reason;

    bool left_to_qt() const { return !picture && reason.isEmpty(); }
};

// Far beyond any font sheet (4096x4096 pixels at 4 bytes each; the 128x64
// sheet drawn 32 times as large is 4096x2048), and small enough that the
// largest picture decodes within a quarter of a second.
inline constexpr int MAX_DECODED_MIB = 64;

// The bytes a decoded picture takes as Qt measures it for its allocation
// limit: at least 32 bits a pixel, rows rounded up to 32 bits.
qint64 decoded_picture_bytes(QSize size, int bits_per_pixel);

// The refusals, as the import has always worded them.
QString damaged_picture_reason();
QString picture_too_large_reason(QSize size);

// Decodes PNG, BMP or (for anything else) nothing: the picture formats are
// recognised by their first bytes.
PictureDecode decode_png(QByteArrayView bytes, int max_decoded_mib = MAX_DECODED_MIB);
PictureDecode decode_bmp(QByteArrayView bytes, int max_decoded_mib = MAX_DECODED_MIB);
bool is_png_data(QByteArrayView bytes);
bool is_bmp_data(QByteArrayView bytes);

} // namespace tvc
