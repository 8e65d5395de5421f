#pragma once
// What tvcfont does with pictures through Qt Gui: write the font sheet, draw
// the scroller preview, read a sheet in a picture format other than PNG and
// BMP (which tvcfont decodes itself). That code alone needs Qt Gui, so a
// conversion that writes no picture and reads no JPEG never loads it: on
// Linux it is a module beside tvcfont, opened on first use; where the build
// links it in (Windows), it is there from the start. Everything across this
// boundary is Qt Core.

#include "formats/sheet/sheet_files.h"
#include "formats/sheet/sheet_reading.h"
#include "model/font_data.h"

#include <QByteArray>
#include <QSize>
#include <QString>

#include <cstdint>

namespace tvc {

// One preview frame: the scroll text at a position in a palette, each frame
// pixel enlarged `scale` times (6: the editor's own 800x44 picture).
struct PreviewPicture {
    QString text;
    std::int64_t scroll_x = 0;
    int palette_index = 0;
    int scale = 6;
};

struct PictureOps {
    // The font sheet of a picture that Qt's reader decodes (JPEG, GIF, a
    // run-length encoded BMP).
    OtherPictureDecoder decode_other_picture;
    SheetExport (*export_sheet)(const QString& path, const FontData& font);
    QByteArray (*sheet_png)(const FontData& font);
    SheetExport (*export_preview)(const QString& path, const PreviewPicture& preview,
                                  const FontData& font);
    QByteArray (*preview_png)(const PreviewPicture& preview, const FontData& font);
};

// The picture code; null when it cannot be loaded, with the reason (lower
// case, Hungarian) in `failure`.
const PictureOps* picture_ops(QString* failure);

} // namespace tvc

// The module's one entry point.
extern "C" const tvc::PictureOps* tvcfont_picture_ops();
