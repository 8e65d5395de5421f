#pragma once
// Reading and writing the PNG font sheet as files: what the picture code
// (png_sheet.h, in the pictures library) reports, in types that need no Qt
// Gui, so that tvcfont can call the picture code it loads only when a
// picture is involved.

#include "formats/loader/file_io.h"
#include "model/font_data.h"

#include <QByteArray>
#include <QSize>
#include <QString>

#include <optional>

namespace tvc {

struct SheetExport : FileReport {
    bool ok = false;
    // status_message: "PNG kép sikeresen exportálva: {fname}", or
    // "Export hiba: {error}".
};
// Writes the sheet in the format the path's extension names, through the
// one saver (disk_files.h).
SheetExport export_font_sheet(const QString& path, const FontData& font);
// The same in the image format given ("png"), whatever the extension.
SheetExport export_font_sheet_as(const QString& path, const FontData& font,
                                 const QByteArray& image_format);

struct SheetImport : FileReport {
    std::optional<FontData> font;
    QSize picture_size; // the picture as decoded, on success
    // status_message: "PNG kép sikeresen importálva: {fname}", or
    // "Import hiba: {error}".
};
// A picture file is at most this large: a font sheet takes kilobytes.
inline constexpr qint64 MAX_PICTURE_FILE_BYTES = qint64{64} << 20;

// Reads the picture; a header that claims enormous dimensions, a PNG chunk
// that claims more than the file holds, and a file over
// MAX_PICTURE_FILE_BYTES fail at once.
SheetImport import_font_sheet(const QString& path);

} // namespace tvc
