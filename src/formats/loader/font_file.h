#pragma once
// Reading any supported font file into a complete 1024-byte font, and writing
// the raw TVC font file. Errors come back as values with the exact status text
// to show; nothing here opens a dialog.

#include "formats/loader/file_io.h"
#include "formats/loader/font_import.h"
#include "model/font_data.h"

#include <QByteArrayView>
#include <QIODevice>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <optional>

namespace tvc {

// C sources are read in pieces of this size; every other kind needs at most
// its first PC_ROM_BYTES and the file's length.
inline constexpr std::size_t SOURCE_READ_CHUNK = std::size_t{1} << 20;

// The lower-cased extension of the path's last component, dot included
// (".fnt"); empty when there is none. Leading dots start no extension, so a
// file named ".pf" has none.
QString font_file_extension(const QString& path);

struct FontFormat;

// The one result of a load, from the reader to the editor and tvcfont: what
// the reader gave (the font, the missing characters, the stand-ins, the
// warnings, the glyph cell, the code page) as it gave it, with the file's
// name and the format that read it.
struct FontLoad : FileReport, FontImport {
    QString extension;                  // as font_file_extension()
    const FontFormat* format = nullptr; // the row that read the file, on success
    QString format_label;               // as the status line names the format
    // status_message: "Betöltve ({EXT} formátum): {fname} (1024 bájt)", with
    // "; {n} karakter hiányzik: {chars}" after it when a foreign font lacked
    // characters, or "Hiba betöltéskor: {error}". FontImport::warnings are
    // not shown there; tvcfont prints them.
};

// "Betöltve ({label} formátum): {shown} (1024 bájt)", the code page where
// the file named it, its shapes told it or the user gave it (", kódlap:
// cp437 (a jelek alakjából)"), and the missing characters after it, as a
// successful load reports itself.
QString loaded_status_text(const FontLoad& load, const QString& shown);

// Reads the file and picks the conversion from the table of formats: first by
// extension (".pf", ".64c", ".c"/".h"/".txt", ".psf", ".bdf" ...; a claimed
// extension such as ".fnt" goes to the claiming format only when its content
// test says so), then, for an extension no row names, by the content tests;
// a file that nothing recognises is a raw font: a PC ROM font at exactly 2048
// bytes, else padded or cut to 1024. Memory stays bounded whatever the size.
FontLoad load_font_file(const QString& path, const FontReadOptions& options = {});

// The same with the format given (tvcfont --from), whatever the extension.
FontLoad load_font_file(const QString& path, const FontFormat& format,
                        const FontReadOptions& options = {});

// The same from an open, seekable device, with `name` standing for the path
// (its extension chooses, and the messages name it). `format`, when given,
// overrides the extension and the content tests.
FontLoad load_font_device(QIODevice& device, const QString& name,
                          const FontFormat* format = nullptr, const FontReadOptions& options = {});

// "3 karakter hiányzik: ő ű Ő" for the given display characters; empty for
// none. Beyond `shown` characters the list ends in "…".
QString missing_characters_text(const QStringList& missing, qsizetype shown = -1);

// How many missing characters the status line names.
inline constexpr qsizetype STATUS_MISSING_SHOWN = 24;

struct FontSave : FileReport {
    bool ok = false;
    // status_message: "Elmentve: {fname} ({n} bájt)" with the size written, or
    // "Mentési hiba: {error}".
};

// Writes the 1024 bytes through the one saver (disk_files.h): a failed save
// leaves an earlier file exactly as it was and no temporary file behind.
FontSave save_font_file(const QString& path, const FontData& font);

// Whether saving may write the font back to the file it was last loaded from
// or saved to without the save dialog: only when that path ends in ".fnt",
// exactly and case-sensitively. A font read from a ROM font, a Commodore 64
// set, a C source or a ".bin" file, or a new font (no path), is never written
// over a file without asking.
bool saves_in_place(const std::optional<QString>& current_file_path);

// The same save for the font written in another form, such as a C array:
// `content` goes to the file, and the messages are those of the saver.
FontSave save_font_content(const QString& path, QByteArrayView content);

} // namespace tvc
