#pragma once
// The table of font formats: every kind of file the program reads or writes,
// one row each. The loader, the editor's open dialog, tvcfont's help and its
// choice of output, and the fuzz targets all read this table, so adding a
// format is one converter file and one row in font_format_rows.cpp.
//
// The table knows no pictures: the font sheet's row only names its
// extensions, and the picture code (png_sheet.h) reads and writes it, so that
// nothing here needs Qt Gui.

#include "formats/loader/font_import.h"
#include "model/font_data.h"

#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace tvc {

// The original formats' conversions, which never fail: a font from at most
// `prefix_bytes` from the start of the file (fewer when it is shorter) and the
// file's whole length.
using PrefixConversion = FontImport (*)(std::span<const std::uint8_t> prefix,
                                        std::uint64_t total_length, const FontReadOptions& options);

// How the loader reads a row's files.
enum class FontReading {
    None,    // not read by the loader (write-only forms, the font sheet)
    Prefix,  // `convert` over the first `prefix_bytes` and the length
    Scanned, // C source: the number scan, a piece at a time, any size
    Foreign, // `read` over the whole file, at most FOREIGN_FONT_MAX_BYTES
};

// The editor's import entry of a format: its line in the File menu and its
// dialog, whose filters are the format's own and "Minden fájl".
struct FontImportEntry {
    QString menu_text;    // "Importálás PixelFontEdit (.pf)..."; empty: no entry
    QString dialog_title; // "PixelFont (.pf) Importálása"
    QString filter_label; // "PixelFont fájlok"
    // The sub-folder of PixelFontEdit's installation the dialog starts in
    // while it exists; empty: the fonts folder.
    QString pixelfontedit_folder;
};

struct FontFormat {
    QString name;           // for --from/--to: "tvc", "pf", "psf"
    QString title;          // short display name: "TVC", "PSF"
    QStringList extensions; // recognised on input, lower case with the dot;
                            // compound ones such as ".psf.gz" included
    // Extensions that another row owns but whose files are this format when
    // its content test says so (a Windows font in a ".fnt" file).
    QStringList content_claims;
    QStringList write_extensions; // output paths that choose this writer
    QString description;          // Hungarian, for the help: what the format is
    QString dialog_label;         // the open dialog's own filter; empty: "Minden fájl"
    FontImportEntry import_entry; // the editor's import entry, where it has one

    FontReading reading = FontReading::None;
    PrefixConversion convert = nullptr; // FontReading::Prefix
    std::size_t prefix_bytes = 0;       // FontReading::Prefix
    FontReader read = nullptr;          // FontReading::Foreign
    FontWriter write = nullptr;         // nullptr when not written, or a picture
    // The source forms (C, header, assembler): the writer that names the
    // array or label; `write` gives the default name.
    QByteArray (*write_named)(const FontData& font, const QString& identifier) = nullptr;
    ContentTest detect = nullptr; // magic bytes, where the format has them
    bool picture = false;         // the font sheet: read and written as a picture

    bool readable() const { return reading != FontReading::None || picture; }
    bool writable() const { return write != nullptr || picture; }
};

// Every row, in the order the help and the dialog list them. The first rows
// are the original formats in the order of the loader's conversion table.
std::span<const FontFormat> font_formats();

// The row whose input extension ends the path's last component (compound
// extensions first: "x.psf.gz" is PSF, not gzip); null when none does. The
// match is without regard to case. `matched` receives the extension found.
const FontFormat* format_for_input(const QString& path, QString* matched = nullptr);

// The row whose writer the output path's extension chooses; null when none.
const FontFormat* format_for_output(const QString& path);

// The row of that name (as --from and --to take it, any case); null when none.
const FontFormat* format_named(const QString& name);

// The first row whose content test recognises the head of a file (its first
// CONTENT_TEST_BYTES); null when no test does.
const FontFormat* format_by_content(std::span<const std::uint8_t> head);

// The row of a claimed extension whose content test recognises the head, as
// a Windows font among the ".fnt" files; null when none does.
const FontFormat* format_claiming(const QString& extension, std::span<const std::uint8_t> head);

// The raw TVC font's row, which also reads every file no other row takes.
const FontFormat& raw_font_format();

// The content a row writes for a font: a source form names its array after
// `identifier` (DEFAULT_SOURCE_IDENTIFIER when empty); every other row
// ignores it. Not for pictures.
QByteArray font_file_content(const FontFormat& format, const FontData& font,
                             const QString& identifier = {});

// The names of the readable and the writable rows, for usage errors.
QStringList readable_format_names();
QStringList writable_format_names();

// The rows that can be read, those that can be written, and those with an
// import entry in the editor, in the table's order: the dialogs, the menus
// and the help list them from here.
std::vector<const FontFormat*> readable_formats();
std::vector<const FontFormat*> writable_formats();
std::vector<const FontFormat*> import_formats();

// The dialog patterns of a list of extensions: "*.fnt;*.bin".
QString extension_patterns(const QStringList& extensions);

} // namespace tvc
