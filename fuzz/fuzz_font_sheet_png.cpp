// The .png font sheet written from any font reads back to the same font by
// the route the loader takes for pictures (the chunk walk, the decoder with
// its checks, then the sheet's pixels read as glyph rows). The sheet is drawn
// at its own 128x64 pixels and written by the export's encoder as the
// one-bit picture it is: the exported 512x256 RGB picture is the same drawing
// enlarged, and its 24-bit rows would cut the rate several times over for
// no path of our own that the picture imports (fuzz_png_sheet_import) miss.

#include "formats/sheet/png_sheet.h"
#include "formats/tvc/converters.h"

#include <QBuffer>

#include <cstdlib>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const tvc::FontData font = tvc::font_from_bytes(std::span(data, size));
    QByteArray bytes = tvc::encode_picture(
        tvc::font_sheet_image(font, 1).convertToFormat(QImage::Format_Mono, Qt::ThresholdDither),
        "png");
    if (bytes.isEmpty())
        std::abort();
    QBuffer encoded(&bytes);
    encoded.open(QIODevice::ReadOnly);
    const tvc::DecodedPicture decoded = tvc::decode_sheet_picture(encoded);
    if (decoded.picture.isNull() || tvc::font_from_sheet_image(decoded.picture) != font)
        std::abort();
    return 0;
}
