// The PNG and BMP decoders on any bytes: each call either gives a picture of
// the size it claims, within the limit on decoded pictures, or refuses with a
// reason, or (a run-length encoded BMP only) leaves the file to Qt's reader;
// the font of a decoded picture can always be made.

#include "formats/picture/pixel_picture.h"
#include "formats/sheet/sheet_reading.h"

#include <QByteArrayView>

#include <cstdlib>

namespace {

// A small limit keeps the rate up; every route is still taken.
constexpr int LIMIT_MIB = 8;

void check(const tvc::PictureDecode& decoded, bool may_leave) {
    if (decoded.left_to_qt()) {
        if (!may_leave)
            std::abort();
        return;
    }
    if (decoded.picture.has_value() == !decoded.reason.isEmpty())
        std::abort(); // exactly one of a picture and a reason
    if (!decoded.picture)
        return;
    const tvc::PixelPicture& picture = *decoded.picture;
    if (picture.width <= 0 || picture.height <= 0 ||
        picture.pixels.size() !=
            static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height) ||
        tvc::decoded_picture_bytes(QSize(picture.width, picture.height), 32) >
            (qint64{LIMIT_MIB} << 20))
        std::abort();
    (void)tvc::font_from_sheet_pixels(picture);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    check(tvc::decode_png(bytes, LIMIT_MIB), false);
    check(tvc::decode_bmp(bytes, LIMIT_MIB), true);
    return 0;
}
