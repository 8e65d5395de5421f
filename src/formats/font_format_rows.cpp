// The rows of the table of font formats. A new format is its converter file
// and one row here; the loader, the dialogs, tvcfont and the fuzz targets find
// it through the table.

#include "formats/converters.h"
#include "formats/font_formats.h"
#include "formats/font_source_text.h"

#include <QByteArray>

#include <vector>

namespace tvc {
namespace {

// 256 characters of 8 bytes, twice the 1024 bytes of a TVC font.
constexpr std::size_t PC_ROM_BYTES = 2048;

// The original rules 4 and 5 of the conversion table: a file of exactly 2048
// bytes is a PC ROM font, any other is raw, padded or cut to 1024 bytes.
FontData convert_raw_or_rom(std::span<const std::uint8_t> prefix, std::uint64_t length) {
    // The length is that of the whole file, because the prefix cannot tell: a 3000-byte file also
    // fills a 2048-byte prefix, yet it is raw, and its first 1024 bytes make the font.
    if (length == PC_ROM_BYTES)
        return convert_pf_data(prefix);
    return font_from_bytes(prefix);
}

// Fits the converter to the signature that the table's rows share. The length goes unused: under
// this extension the bytes are taken as a ROM font whatever the file's size.
FontData convert_pf_prefix(std::span<const std::uint8_t> prefix, std::uint64_t) {
    return convert_pf_data(prefix);
}

// The length is passed on since the prefix may be shorter than the file.
FontData convert_64c_prefix(std::span<const std::uint8_t> prefix, std::uint64_t length) {
    return convert_64c_data(prefix, length);
}

// The byte array holds its own copy, so it may outlive the font.
QByteArray write_raw_font(const FontData& font) {
    return QByteArray(reinterpret_cast<const char*>(font.data()),
                      static_cast<qsizetype>(font.size()));
}

// Builds the rows in the order in which font_formats() gives them out. A field that a row does not
// set keeps FontFormat's default, and this is how one-way formats show: pf and 64c get no writer,
// h and asm no extensions to read.
std::vector<FontFormat> make_rows() {
    std::vector<FontFormat> rows;

    FontFormat tvc;
    tvc.name = QStringLiteral("tvc");
    tvc.title = QStringLiteral("TVC");
    tvc.extensions = {QStringLiteral(".fnt"), QStringLiteral(".bin")};
    // A copy, so it must follow the line that fills extensions.
    tvc.write_extensions = tvc.extensions;
    tvc.description = QStringLiteral("nyers TVC font, 1024 bájt; a pontosan 2048 bájtos fájl "
                                     "PC ROM font");
    tvc.dialog_label = QStringLiteral("TVC Font fájlok");
    tvc.reading = FontReading::Prefix;
    tvc.convert = convert_raw_or_rom;
    // A raw font needs 1024 bytes, but this row also serves the 2048-byte ROM font.
    tvc.prefix_bytes = PC_ROM_BYTES;
    tvc.write = write_raw_font;
    rows.push_back(tvc);

    FontFormat pf;
    pf.name = QStringLiteral("pf");
    pf.title = QStringLiteral("PF");
    pf.extensions = {QStringLiteral(".pf")};
    pf.description = QStringLiteral("PixelFontEdit ROM font, 256 karakter");
    pf.dialog_label = QStringLiteral("PixelFont ROM fájlok");
    pf.reading = FontReading::Prefix;
    pf.convert = convert_pf_prefix;
    pf.prefix_bytes = PC_ROM_BYTES;
    rows.push_back(pf);

    FontFormat c64;
    c64.name = QStringLiteral("64c");
    c64.title = QStringLiteral("64C");
    c64.extensions = {QStringLiteral(".64c")};
    c64.description = QStringLiteral("Commodore 64 karakterkészlet, betöltési címmel vagy anélkül");
    c64.dialog_label = QStringLiteral("Commodore 64 Fontok");
    c64.reading = FontReading::Prefix;
    c64.convert = convert_64c_prefix;
    c64.prefix_bytes = C64_PREFIX_BYTES;
    rows.push_back(c64);

    FontFormat c;
    c.name = QStringLiteral("c");
    c.title = QStringLiteral("C");
    c.extensions = {QStringLiteral(".c"), QStringLiteral(".h"), QStringLiteral(".txt")};
    // A .h file is read through this row but written through the h row, whose text adds the
    // include guard and static.
    c.write_extensions = {QStringLiteral(".c")};
    c.description = QStringLiteral("bájttömb C forrásban vagy szövegben; írva C tömb "
                                   "(tvc_font), karakterenként egy sor");
    c.dialog_label = QStringLiteral("C / H Forrásfájlok");
    // The byte values may stand anywhere in a source, so there is no prefix to convert, and
    // neither convert nor prefix_bytes is set.
    c.reading = FontReading::Scanned;
    c.write = [](const FontData& font) { return font_source_text(font, SourceKind::CSource); };
    rows.push_back(c);

    FontFormat h;
    h.name = QStringLiteral("h");
    h.title = QStringLiteral("H");
    h.write_extensions = {QStringLiteral(".h")};
    h.description = QStringLiteral("C fejléc: static tömb include-őrrel");
    h.write = [](const FontData& font) { return font_source_text(font, SourceKind::CHeader); };
    rows.push_back(h);

    FontFormat asm_source;
    asm_source.name = QStringLiteral("asm");
    asm_source.title = QStringLiteral("ASM");
    asm_source.write_extensions = {QStringLiteral(".asm")};
    asm_source.description = QStringLiteral("Z80 assembler db sorok (db 03Ch,066h,...), a pasmo, "
                                            "az sjasmplus és a z80asm is lefordítja");
    asm_source.write = [](const FontData& font) {
        return font_source_text(font, SourceKind::Z80Asm);
    };
    rows.push_back(asm_source);

    FontFormat sheet;
    sheet.name = QStringLiteral("png");
    sheet.title = QStringLiteral("PNG");
    sheet.extensions = {QStringLiteral(".png"), QStringLiteral(".bmp"), QStringLiteral(".jpg"),
                        QStringLiteral(".jpeg")};
    sheet.write_extensions = {QStringLiteral(".png")};
    sheet.description = QStringLiteral("betűkészlet-kép, 16x8 karakter; olvasva bármilyen "
                                       "méretben, írva 512x256 képpont, fehér betűk fekete alapon");
    // Marks a format whose row carries neither a converter nor a writer of its own.
    sheet.picture = true;
    rows.push_back(sheet);

    return rows;
}

} // namespace

std::span<const FontFormat> font_formats() {
    // Built on the first call and unchanged afterwards, so the returned span stays valid until the
    // program ends.
    static const std::vector<FontFormat> rows = make_rows();
    return rows;
}

} // namespace tvc
