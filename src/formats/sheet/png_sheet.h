#pragma once
// The PNG font sheet: 16 glyphs to a row, 8 rows, white on black. Exported at
// 512x256 whatever the display palette; imported from any picture Qt reads,
// brought to 128x64 by the source pixel under each target pixel's centre.

#include "formats/picture/pixel_picture.h"
#include "formats/sheet/sheet_files.h"
#include "formats/sheet/sheet_reading.h"
#include "model/font_data.h"

#include <QIODevice>
#include <QImage>
#include <QString>

namespace tvc {

inline constexpr int SHEET_WIDTH = 128;
inline constexpr int SHEET_HEIGHT = 64;
inline constexpr int EXPORT_SCALE = 4;

// The 512x256 RGB picture that the export writes; at scale 1, the 128x64
// sheet itself.
QImage font_sheet_image(const FontData& font, int scale = EXPORT_SCALE);

// Every picture the program writes has this one resolution, 96 dpi, so that
// the editor and tvcfont write the same bytes for the same picture: Qt would
// give a new picture the resolution of the screen, or another one where there
// is no screen.
inline constexpr int PICTURE_DOTS_PER_METER = 3780;

// The picture encoded in an image format Qt writes ("png", "bmp", ...) at the
// program's one resolution; empty, with the reason in `error`, on failure.
QByteArray encode_picture(const QImage& picture, const QByteArray& format,
                          QString* error = nullptr);

// Writes any picture the same way as export_font_sheet, with the same
// messages; in `image_format` when given, else in the format the extension
// names.
SheetExport export_picture(const QString& path, const QImage& picture,
                           const QByteArray& image_format = {});

struct DecodedPicture {
    QImage picture; // null on failure
    QString reason; // on failure: why, as an import reports it
};
// Decodes the picture that `device` holds from its current position, its
// format recognised from the content, with the same limits as the import
// (a smaller limit for the decoded picture may be given): PNG and BMP by the
// program's own decoders, other formats by Qt's reader.
DecodedPicture decode_sheet_picture(QIODevice& device, int max_decoded_mib = MAX_DECODED_MIB);

// The font a decoded picture stands for (grey by BT.601, lit above 128).
FontData font_from_sheet_image(const QImage& picture);

// A decoded picture as a QImage (32-bit ARGB).
QImage image_of(const PixelPicture& picture);

// Qt's reader over picture bytes of a format the program does not decode
// itself: told the format where the first bytes name one, so that it loads
// that one plugin only.
SheetPicture decode_with_qt(const QByteArray& bytes, int max_decoded_mib);

} // namespace tvc
