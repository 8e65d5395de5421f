// The .png font sheet written from any font reads back to the same font by
// the route the loader takes for pictures (the decoder with its checks, then
// the sampling of the sheet).

#include "formats/sheet/png_sheet.h"
#include "formats/tvc/converters.h"

#include <QBuffer>
#include <QImageWriter>

#include <cstdlib>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const tvc::FontData font = tvc::font_from_bytes(std::span(data, size));
    QBuffer encoded;
    encoded.open(QIODevice::ReadWrite);
    if (!QImageWriter(&encoded, "png").write(tvc::font_sheet_image(font)))
        std::abort();
    encoded.seek(0);
    const tvc::DecodedPicture decoded = tvc::decode_sheet_picture(encoded);
    if (decoded.picture.isNull() || tvc::font_from_sheet_image(decoded.picture) != font)
        std::abort();
    return 0;
}
