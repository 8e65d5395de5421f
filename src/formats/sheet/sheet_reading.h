#pragma once
// Reading a font sheet from a picture file in Qt Core alone: PNG and BMP are
// decoded here (formats/picture/), any other picture format by a decoder the
// caller hands in, since that one needs Qt's image reader and so Qt Gui.
// tvcfont reads PNG and BMP sheets without ever loading Qt Gui that way.

#include "formats/picture/pixel_picture.h"
#include "formats/sheet/sheet_files.h"
#include "model/font_data.h"

#include <QByteArray>
#include <QSize>
#include <QString>

#include <optional>

namespace tvc {

// The font a picture stands for, and the picture's size; or why there is none.
struct SheetPicture {
    std::optional<FontData> font;
    QSize size;
    QString reason; // on failure, as an import reports it
};

// Decodes a picture of a format this reader leaves to others (JPEG, GIF, a
// run-length encoded BMP), with the same limit on the decoded size.
using OtherPictureDecoder = SheetPicture (*)(const QByteArray& bytes, int max_decoded_mib);

// The font of the picture the bytes hold, its format recognised from them.
SheetPicture sheet_from_picture_bytes(const QByteArray& bytes, OtherPictureDecoder others,
                                      int max_decoded_mib = MAX_DECODED_MIB);

// Reads the picture file and makes the font of it; a file over
// MAX_PICTURE_FILE_BYTES fails at once.
SheetImport read_font_sheet(const QString& path, OtherPictureDecoder others);

// The font a decoded picture stands for: the picture brought to 128x64 by
// the source pixel under each sheet pixel's centre, a pixel lit when its
// BT.601 grey is above 128, alpha ignored.
FontData font_from_sheet_pixels(const PixelPicture& picture);

} // namespace tvc
