// The picture import from memory: any bytes are either refused with a reason
// or decoded, and a decoded picture gives the font that a plain reference of
// the sampling gives (the source pixel under each sheet pixel's centre, lit
// when its BT.601 luma is above 128, alpha ignored).

#include "formats/sheet/png_sheet.h"
#include "model/font_data.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>

#include <cmath>
#include <cstdlib>

namespace {

tvc::FontData reference_font(const QImage& picture) {
    const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
    tvc::FontData font{};
    for (int y = 0; y < 64; ++y) {
        const int sy = static_cast<int>(std::floor((y + 0.5) * argb.height() / 64.0));
        for (int x = 0; x < 128; ++x) {
            const int sx = static_cast<int>(std::floor((x + 0.5) * argb.width() / 128.0));
            const QRgb c = argb.pixel(sx, sy);
            // luma rounded to the nearest whole number is above 128
            const bool lit = 299 * qRed(c) + 587 * qGreen(c) + 114 * qBlue(c) >= 128500;
            if (lit)
                tvc::set_font_pixel(font, (y / 8) * 16 + x / 8, x % 8, y % 8, true);
        }
    }
    return font;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QBuffer device(&bytes);
    device.open(QIODevice::ReadOnly);
    // A small header can claim a picture of the full limit, which Qt then
    // allocates and clears before it finds the data missing; 8 MiB keeps the
    // rate up and still takes every route.
    const tvc::DecodedPicture decoded = tvc::decode_sheet_picture(device, 8);
    if (decoded.picture.isNull() == decoded.reason.isEmpty())
        std::abort(); // exactly one of a picture and a reason
    if (decoded.picture.isNull())
        return 0;
    if (tvc::font_from_sheet_image(decoded.picture) != reference_font(decoded.picture))
        std::abort();
    return 0;
}
