// The rows of the table of font formats, one small function each. A new
// format is its converter file and one row here, named in make_rows(); the
// loader, the dialogs, tvcfont and the fuzz targets find it through the table.

#include "formats/foreign/bdf_font.h"
#include "formats/foreign/cpi_font.h"
#include "formats/foreign/freetype_font.h"
#include "formats/foreign/psf_font.h"
#include "formats/foreign/yaff_font.h"
#include "formats/loader/font_formats.h"
#include "formats/placement/glyph_placement.h"
#include "formats/tvc/converters.h"
#include "formats/tvc/font_source_text.h"
#include "formats/tvc/pc_rom_layout.h"

#include <QByteArray>

#include <vector>

namespace tvc {
namespace {

// Wraps a bare font for the conversions that report nothing else: the missing characters, warnings
// and other fields of FontImport keep their defaults.
FontImport font_only(const FontData& font) {
    FontImport import;
    import.font = font;
    return import;
}

// The original rules 4 and 5 of the conversion table: a file of exactly
// PC_ROM_BYTES is a PC ROM font, any other is raw, padded or cut to 1024 bytes.
FontImport convert_raw_or_rom(std::span<const std::uint8_t> prefix, std::uint64_t length,
                              const FontReadOptions& options) {
    // The test uses the file's whole length, because the prefix can't tell the cases apart: a
    // 2048-byte file and a 5000-byte file both arrive with a full 2048-byte prefix, yet only the
    // first is a PC ROM font.
    if (length == PC_ROM_BYTES)
        return place_pc_rom(prefix, options.code_page);
    // A 5000-byte file gets here with its first 2048 bytes, of which the font takes 1024; a
    // 300-byte file gets here whole and is padded. The code page option plays no part on this
    // path.
    return font_only(font_from_bytes(prefix));
}

// The byte array constructor copies the font's bytes, so the result doesn't depend on `font`
// staying alive. No header or length is added.
QByteArray write_raw_font(const FontData& font) {
    return QByteArray(reinterpret_cast<const char*>(font.data()),
                      static_cast<qsizetype>(font.size()));
}

// This row has to stay first in make_rows(), since raw_font_format() returns the front of the
// table as the fallback. It sets no content test, so format_by_content() never picks it and the
// fallback remains the loader's decision.
FontFormat tvc_row() {
    FontFormat tvc;
    tvc.name = QStringLiteral("tvc");
    tvc.title = QStringLiteral("TVC");
    // Set before `extensions`, which is built from it: reading accepts .fnt, .bin, .rom and .f08,
    // while an output path chooses this writer only with .fnt or .bin. With the two assignments
    // swapped, the input list would lose .fnt and .bin.
    tvc.write_extensions = {QStringLiteral(".fnt"), QStringLiteral(".bin")};
    // Raw ROM dumps as BIOS and DOS tools save them are read by the same rules.
    tvc.extensions =
        tvc.write_extensions + QStringList{QStringLiteral(".rom"), QStringLiteral(".f08")};
    tvc.description = QStringLiteral("nyers TVC font, 1024 bájt; a pontosan 2048 bájtos fájl "
                                     "PC ROM font");
    tvc.dialog_label = QStringLiteral("TVC Font fájlok");
    tvc.reading = FontReading::Prefix;
    tvc.convert = convert_raw_or_rom;
    // Twice what a raw font needs, because convert_raw_or_rom() hands the same prefix to
    // place_pc_rom() when the file turns out to be a ROM font.
    tvc.prefix_bytes = PC_ROM_BYTES;
    tvc.write = write_raw_font;
    return tvc;
}

FontFormat pf_row() {
    FontFormat pf;
    pf.name = QStringLiteral("pf");
    pf.title = QStringLiteral("PF");
    pf.extensions = {QStringLiteral(".pf")};
    pf.description = QStringLiteral("PixelFontEdit ROM font, 256 karakter");
    pf.dialog_label = QStringLiteral("PixelFont ROM fájlok");
    pf.reading = FontReading::Prefix;
    // The length is left unnamed because it decides nothing here: a .pf file goes to
    // place_pc_rom() whatever its size, where the tvc row asks for exactly 2048 bytes. The lambda
    // must capture nothing, or it would not convert to the plain function pointer
    // PrefixConversion.
    pf.convert = [](std::span<const std::uint8_t> prefix, std::uint64_t,
                    const FontReadOptions& options) {
        return place_pc_rom(prefix, options.code_page);
    };
    pf.prefix_bytes = PC_ROM_BYTES;
    // The values follow the field order of FontImportEntry: menu text, dialog title, filter label,
    // start folder. The menu text being non-empty is what puts the row into import_formats().
    pf.import_entry = {QStringLiteral("Importálás PixelFontEdit (.pf)..."),
                       QStringLiteral("PixelFont (.pf) Importálása"),
                       QStringLiteral("PixelFont fájlok"), QStringLiteral("pf")};
    return pf;
}

FontFormat c64_row() {
    FontFormat c64;
    c64.name = QStringLiteral("64c");
    c64.title = QStringLiteral("64C");
    c64.extensions = {QStringLiteral(".64c")};
    c64.description = QStringLiteral("Commodore 64 karakterkészlet, betöltési címmel vagy anélkül");
    c64.dialog_label = QStringLiteral("Commodore 64 Fontok");
    c64.reading = FontReading::Prefix;
    // Passes the whole length along with the prefix, since a full prefix alone doesn't show how
    // long the file is. The read options, the code page among them, have no effect on this format.
    c64.convert = [](std::span<const std::uint8_t> prefix, std::uint64_t length,
                     const FontReadOptions&) {
        return font_only(convert_64c_data(prefix, length));
    };
    c64.prefix_bytes = C64_PREFIX_BYTES;
    c64.import_entry = {QStringLiteral("Importálás Commodore 64 (.64c)..."),
                        QStringLiteral("Commodore 64 (.64c) Font Importálása"),
                        QStringLiteral("Commodore 64 fontok"), QStringLiteral("64c")};
    return c64;
}

FontFormat c_row() {
    FontFormat c;
    c.name = QStringLiteral("c");
    c.title = QStringLiteral("C");
    // This row reads .h files too, but writes only .c: an output path ending in .h goes to
    // h_row(), and .txt chooses no writer.
    c.extensions = {QStringLiteral(".c"), QStringLiteral(".h"), QStringLiteral(".txt")};
    c.write_extensions = {QStringLiteral(".c")};
    c.description = QStringLiteral(
        "bájttömb C forrásban vagy szövegben; írva C tömb "
        "a kimeneti fájlról elnevezve (font.c: font; --name), karakterenként egy sor");
    c.dialog_label = QStringLiteral("C / H Forrásfájlok");
    // Scanned rows leave `convert`, `read` and `prefix_bytes` unset, because the loader runs its
    // own number scan over the file instead of calling into the row.
    c.reading = FontReading::Scanned;
    c.import_entry = {QStringLiteral("Importálás C Forrásfájlból (.c, .h)..."),
                      QStringLiteral("C Forrásfájl (.c, .h) Importálása"),
                      QStringLiteral("C / H fájlok"),
                      {}};
    // Needed even though font_file_content() prefers `write_named`: writable() looks at `write`
    // alone, so without it the row would drop out of the writable formats.
    c.write = [](const FontData& font) { return font_source_text(font, SourceKind::CSource); };
    c.write_named = [](const FontData& font, const QString& identifier) {
        return font_source_text(font, SourceKind::CSource, identifier);
    };
    return c;
}

// A write-only row: `reading` stays None and `extensions` stays empty, so an input path ending in
// .h is matched by c_row() and this row is missing from readable_formats().
FontFormat h_row() {
    FontFormat h;
    h.name = QStringLiteral("h");
    h.title = QStringLiteral("H");
    h.write_extensions = {QStringLiteral(".h")};
    h.description = QStringLiteral("C fejléc: static tömb include-őrrel");
    h.write = [](const FontData& font) { return font_source_text(font, SourceKind::CHeader); };
    h.write_named = [](const FontData& font, const QString& identifier) {
        return font_source_text(font, SourceKind::CHeader, identifier);
    };
    return h;
}

FontFormat asm_row() {
    // The variable can't be called `asm` like the format, since that is a C++ keyword.
    FontFormat asm_source;
    asm_source.name = QStringLiteral("asm");
    asm_source.title = QStringLiteral("ASM");
    asm_source.write_extensions = {QStringLiteral(".asm")};
    asm_source.description = QStringLiteral("Z80 assembler db sorok (db 03Ch,066h,...), a pasmo, "
                                            "az sjasmplus és a z80asm is lefordítja");
    asm_source.write = [](const FontData& font) {
        return font_source_text(font, SourceKind::Z80Asm);
    };
    asm_source.write_named = [](const FontData& font, const QString& identifier) {
        return font_source_text(font, SourceKind::Z80Asm, identifier);
    };
    return asm_source;
}

FontFormat psf_row() {
    FontFormat psf;
    psf.name = QStringLiteral("psf");
    psf.title = QStringLiteral("PSF");
    // The compressed forms need entries of their own, because matching compares the end of the
    // file name: "x.psf.gz" doesn't end in ".psf", and no row lists a bare ".gz".
    psf.extensions = {QStringLiteral(".psf"), QStringLiteral(".psfu"), QStringLiteral(".psf.gz"),
                      QStringLiteral(".psfu.gz")};
    psf.write_extensions = {QStringLiteral(".psf"), QStringLiteral(".psfu"),
                            QStringLiteral(".psf.gz"), QStringLiteral(".psfu.gz")};
    psf.description = QStringLiteral("Linux konzolfont (PSF 1 és 2, Unicode-táblával vagy anélkül, "
                                     "gzip-pel tömörítve is); írva PSF 2 Unicode-táblával, "
                                     "a setfont betölti");
    psf.reading = FontReading::Foreign;
    psf.read = read_psf_font;
    psf.write = write_psf_font;
    // Lets format_by_content() find the format under an extension that no row names.
    psf.detect = is_psf_font;
    return psf;
}

FontFormat bdf_row() {
    FontFormat bdf;
    bdf.name = QStringLiteral("bdf");
    bdf.title = QStringLiteral("BDF");
    bdf.extensions = {QStringLiteral(".bdf"), QStringLiteral(".bdf.gz")};
    bdf.write_extensions = {QStringLiteral(".bdf"), QStringLiteral(".bdf.gz")};
    bdf.description = QStringLiteral("X11 bittérképes font forrása (BDF 2.1); írva ISO 10646 "
                                     "kódolással, a bdftopcf és a FontForge is beolvassa");
    bdf.reading = FontReading::Foreign;
    bdf.read = read_bdf_font;
    bdf.write = write_bdf_font;
    bdf.detect = is_bdf_font;
    return bdf;
}

FontFormat pcf_row() {
    FontFormat pcf;
    pcf.name = QStringLiteral("pcf");
    pcf.title = QStringLiteral("PCF");
    pcf.extensions = {QStringLiteral(".pcf"), QStringLiteral(".pcf.gz")};
    pcf.description = QStringLiteral("lefordított X11 bittérképes font, gzip-pel tömörítve is; "
                                     "csak olvasva");
    pcf.reading = FontReading::Foreign;
    // The same reader serves fon_row(). The two stay separate rows because their extensions and
    // content tests differ, and neither sets a writer.
    pcf.read = read_freetype_font;
    pcf.detect = is_pcf_font;
    return pcf;
}

FontFormat fon_row() {
    FontFormat fon;
    fon.name = QStringLiteral("fon");
    fon.title = QStringLiteral("FON");
    fon.extensions = {QStringLiteral(".fon")};
    // The extension itself belongs to tvc_row(), so format_for_input() answers "tvc" for a .fnt
    // file. Only format_claiming() looks at this list, and it returns this row only if
    // is_windows_font() accepts the head. Listing .fnt under `extensions` would not do that, as
    // the earlier row wins a tie.
    fon.content_claims = {QStringLiteral(".fnt")};
    fon.description = QStringLiteral("Windows bittérképes font (.fon, és az a .fnt, amelyik "
                                     "tartalma szerint Windows FNT erőforrás); csak olvasva");
    fon.reading = FontReading::Foreign;
    fon.read = read_freetype_font;
    fon.detect = is_windows_font;
    return fon;
}

FontFormat yaff_row() {
    FontFormat yaff;
    yaff.name = QStringLiteral("yaff");
    yaff.title = QStringLiteral("YAFF");
    yaff.extensions = {QStringLiteral(".yaff"), QStringLiteral(".yaff.gz")};
    yaff.write_extensions = {QStringLiteral(".yaff"), QStringLiteral(".yaff.gz")};
    yaff.description = QStringLiteral("a monobit eszközök szöveges fontformátuma (yaff)");
    yaff.reading = FontReading::Foreign;
    yaff.read = read_yaff_font;
    yaff.write = write_yaff_font;
    yaff.detect = is_yaff_font;
    return yaff;
}

FontFormat sheet_row() {
    FontFormat sheet;
    sheet.name = QStringLiteral("png");
    sheet.title = QStringLiteral("PNG");
    sheet.extensions = {QStringLiteral(".png"), QStringLiteral(".bmp"), QStringLiteral(".jpg"),
                        QStringLiteral(".jpeg")};
    sheet.write_extensions = {QStringLiteral(".png")};
    sheet.description = QStringLiteral("betűkészlet-kép, 16x8 karakter; olvasva bármilyen "
                                       "méretben, írva 512x256 képpont, fehér betűk fekete alapon");
    // The flag alone makes the row both readable and writable. `reading` stays None and `write`
    // stays null, so content tests pass it over and font_file_content() returns an empty array for
    // it; callers have to check `picture` first.
    sheet.picture = true;
    return sheet;
}

FontFormat cpi_row() {
    FontFormat cpi;
    cpi.name = QStringLiteral("cpi");
    cpi.title = QStringLiteral("CPI");
    // The two can't be confused, as the match is on the end of the name: "ega.cpi" doesn't end in
    // ".cp".
    cpi.extensions = {QStringLiteral(".cpi"), QStringLiteral(".cp")};
    cpi.description = QStringLiteral("DOS kódlapfájl (.cpi MS-DOS és DR-DOS alakban, a kbd .cp "
                                     "fájlja); a 852-es kódlap 8x8-as fontja, ha van, különben az "
                                     "elsőé; csak olvasva");
    cpi.reading = FontReading::Foreign;
    cpi.read = read_cpi_font;
    cpi.detect = is_cpi_font;
    return cpi;
}

// Another machine's character ROM, read only by a layout (tvcfont --layout,
// the editor's entry for it): neither an extension nor a content test picks it.
FontFormat machine_row() {
    // With no reading, writer or picture flag, the row is neither readable nor writable and
    // appears in none of the format lists; format_named() still finds it.
    FontFormat machine;
    machine.name = QStringLiteral("machine");
    machine.title = QStringLiteral("ROM");
    machine.description = QStringLiteral("más gép karakterkészlete nyers ROM-képként, a --layout "
                                         "(zx, atari, cpc, msx) vagy az --offset, --first, "
                                         "--count szerint");
    return machine;
}

// The original formats first, in the order of the loader's conversion table.
std::vector<FontFormat> make_rows() {
    // Order carries meaning: tvc_row() must be the front, the first content test that accepts a
    // file wins, and of two rows matching an equally long extension the earlier one is taken.
    return {tvc_row(), pf_row(),  c64_row(), c_row(),    h_row(),     asm_row(), psf_row(),
            bdf_row(), pcf_row(), fon_row(), yaff_row(), sheet_row(), cpi_row(), machine_row()};
}

} // namespace

std::span<const FontFormat> font_formats() {
    // Built once, on the first call, and never changed afterwards. The lookups hand out pointers
    // to these rows, which stay valid only because the vector neither grows nor is rebuilt.
    static const std::vector<FontFormat> rows = make_rows();
    return rows;
}

} // namespace tvc
