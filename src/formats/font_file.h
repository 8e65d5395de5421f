#pragma once
// Reading any supported font file into a complete 1024-byte font, and writing
// the raw TVC font file. Errors come back as values with the exact status text
// to show; nothing here opens a dialog.

#include "model/font_data.h"

#include <QString>

#include <cstddef>
#include <optional>

namespace tvc {

// C sources are read in pieces of this size; every other kind needs at most
// its first 2048 bytes and the file's length.
inline constexpr std::size_t SOURCE_READ_CHUNK = std::size_t{1} << 20;

// The lower-cased extension of the path's last component, dot included
// (".fnt"); empty when there is none. Leading dots start no extension, so a
// file named ".pf" has none.
QString font_file_extension(const QString& path);

struct FontLoad {
    std::optional<FontData> font; // set on success
    QString file_name;            // the path's base name
    QString extension;            // as font_file_extension()
    QString error;                // the reason, on failure
    // "Betöltve ({EXT} formátum): {fname} (1024 bájt)" on success,
    // "Hiba betöltéskor: {error}" on failure.
    QString status_message;
};

// Reads the file and picks the conversion by extension, then size: ".pf",
// ".64c", ".c"/".h"/".txt", any file of exactly 2048 bytes, else raw (padded or
// cut to 1024). Memory stays bounded whatever the file's size.
FontLoad load_font_file(const QString& path);

struct FontSave {
    bool ok = false;
    QString file_name;
    QString error;
    // "Elmentve: {fname} (1024 bájt)" or "Mentési hiba: {error}".
    QString status_message;
};

// Writes the 1024 bytes through QSaveFile: a failed save leaves an earlier
// file exactly as it was and leaves no temporary file behind.
FontSave save_font_file(const QString& path, const FontData& font);

} // namespace tvc
