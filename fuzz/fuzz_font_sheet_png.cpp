// The .png font sheet written from any font reads back to the same font by
// the route the loader takes for pictures (the decoder with its checks, then
// the sampling of the sheet). The sheet is drawn and encoded at its own
// 128x64 pixels, without compression, and the import reads it pixel for
// pixel: the exported 512x256 picture is the same drawing enlarged, and
// encoding and decoding it would cut the rate many times for no new path.

#include "formats/sheet/png_sheet.h"
#include "formats/tvc/converters.h"

#include <QBuffer>
#include <QImageWriter>

#include <cstdlib>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const tvc::FontData font = tvc::font_from_bytes(std::span(data, size));
    const QImage sheet = tvc::font_sheet_image(font, 1);
    static QByteArray bytes;
    bytes.clear();
    QBuffer encoded(&bytes);
    encoded.open(QIODevice::ReadWrite);
    QImageWriter writer(&encoded, "png");
    writer.setQuality(100); // stored, not deflated
    if (!writer.write(sheet))
        std::abort();
    encoded.seek(0);
    const tvc::DecodedPicture decoded = tvc::decode_sheet_picture(encoded);
    if (decoded.picture.isNull() || tvc::font_from_sheet_image(decoded.picture) != font)
        std::abort();
    return 0;
}
