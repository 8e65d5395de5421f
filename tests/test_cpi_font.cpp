// DOS code-page files built here from their documented structure: the MS-DOS
// "FONT" form with two code pages (852 chosen over the first), the DR-DOS
// "DRFONT" form with its shared bitmaps, kbd's .cp, and the refusals.

#include "foreign_font_fixtures.h"
#include "formats/foreign/cpi_font.h"
#include "formats/loader/font_file.h"
#include "formats/placement/code_pages.h"
#include "formats/tvc/converters.h"
#include "model/slot_tables.h"
#include "test_support.h"

#include <QTemporaryDir>
#include <QTest>

using namespace tvc;
using namespace fixtures;

namespace {

// Every code's glyph differs; `salt` tells the code pages apart.
QByteArray rom_font(int height, int salt) {
    QByteArray bytes;
    for (int code = 0; code < 256; ++code)
        for (int r = 0; r < height; ++r)
            bytes.append(static_cast<char>(r == 0 ? code : (r == 1 ? salt : 0x81 ^ r)));
    return bytes;
}

QByteArray font_header(int height, int count = 256) {
    QByteArray h;
    h.append(static_cast<char>(height)).append('\x08').append('\0').append('\0');
    put16(h, static_cast<unsigned>(count));
    return h;
}

// A code page entry: its size, the next entry, a screen device, the page
// and where its fonts begin.
QByteArray entry(std::uint32_t next, int code_page, std::uint32_t fonts_at) {
    QByteArray e;
    put16(e, 28);
    put32(e, next);
    put16(e, 1);
    e += "EGA     ";
    put16(e, static_cast<unsigned>(code_page));
    e += QByteArray(6, '\0');
    put32(e, fonts_at);
    return e;
}

QByteArray fonts_info(int version, int count) {
    QByteArray i;
    put16(i, static_cast<unsigned>(version));
    put16(i, static_cast<unsigned>(count));
    put16(i, 0);
    return i;
}

QByteArray file_header(bool dr_dos, std::uint32_t info_at) {
    QByteArray h;
    h.append(dr_dos ? '\x7F' : '\xFF').append(dr_dos ? "DRFONT " : "FONT   ");
    h += QByteArray(8, '\0');
    put16(h, 1);
    h.append('\x01');
    put32(h, info_at);
    return h;
}

// Code page 437 (an 8x16 and an 8x8 font) and then 852 (8x8 only).
QByteArray ms_dos_cpi(bool with_852) {
    const int pages = with_852 ? 2 : 1;
    QByteArray file = file_header(false, 23);
    put16(file, static_cast<unsigned>(pages));
    const std::uint32_t first_fonts = 25 + 28 * pages;
    const std::uint32_t second_fonts = first_fonts + 6 + 6 + 4096 + 6 + 2048;
    file += entry(with_852 ? 53 : 0, 437, first_fonts);
    if (with_852)
        file += entry(0, 852, second_fonts);
    file += fonts_info(1, 2) + font_header(16) + rom_font(16, 0x37) + font_header(8) +
            rom_font(8, 0x37);
    if (with_852)
        file += fonts_info(1, 1) + font_header(8) + rom_font(8, 0x52);
    return file;
}

// DR-DOS: one 8x8 cell size, the bitmaps stored in reverse and found by index.
QByteArray dr_dos_cpi() {
    QByteArray file = file_header(true, 29);
    file.append('\x01').append('\x08');
    const std::uint32_t data_at = 29 + 2 + 28 + 6 + 6 + 512;
    put32(file, data_at);
    put16(file, 1);
    file += entry(0, 852, 59);
    file += fonts_info(2, 1) + font_header(8);
    for (int code = 0; code < 256; ++code)
        put16(file, static_cast<unsigned>(255 - code));
    const QByteArray rom = rom_font(8, 0x52);
    for (int k = 0; k < 256; ++k)
        file += rom.mid((255 - k) * 8, 8);
    return file;
}

// kbd: one entry, its fonts of 16, 14 and 8 rows.
QByteArray kbd_cp() {
    return entry(0, 852, 0xBF39) + fonts_info(1, 3) + font_header(16) + rom_font(16, 0x52) +
           font_header(14) + rom_font(14, 0x52) + font_header(8) + rom_font(8, 0x52);
}

FontData as_852(int salt) {
    const QByteArray rom = rom_font(8, salt);
    return convert_pf_data({reinterpret_cast<const std::uint8_t*>(rom.constData()), 2048});
}

} // namespace

class TestCpiFont : public QObject {
    Q_OBJECT
private slots:
    void the_852_font_of_every_form_data();
    void the_852_font_of_every_form();
    void another_page_by_its_table();
    void the_page_asked_for_data();
    void the_page_asked_for();
    void refusals_data();
    void refusals();
};

void TestCpiFont::the_852_font_of_every_form_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("file");
    QTest::newRow("MS-DOS FONT, 852 after 437") << "ega.cpi" << ms_dos_cpi(true);
    QTest::newRow("DR-DOS DRFONT") << "ega.cpi" << dr_dos_cpi();
    QTest::newRow("kbd .cp") << "852.cp" << kbd_cp();
    QTest::newRow("MS-DOS FONT by its content") << "fonts.dat" << ms_dos_cpi(true);
    QTest::newRow(".cp in gzip") << "852.cp" << gzip(kbd_cp());
}

void TestCpiFont::the_852_font_of_every_form() {
    QFETCH(QString, name);
    QFETCH(QByteArray, file);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    write_bytes(dir.filePath(name), file);
    const FontLoad load = load_font_file(dir.filePath(name));
    QVERIFY2(load.font, qPrintable(load.status_message));
    QCOMPARE(*load.font, as_852(0x52));
    QVERIFY2(load.warnings.isEmpty(), qPrintable(load.warnings.join(", ")));
}

// Without 852 the first page is read, placed by its own table: CP437's
// letters where they are, the Hungarian ones it lacks listed as missing.
void TestCpiFont::another_page_by_its_table() {
    const QByteArray file = ms_dos_cpi(false);
    const FontImport result = read_cpi_font(bytes(file));
    QVERIFY2(result.font, qPrintable(result.refusal));
    QCOMPARE(result.code_page.name, QStringLiteral("cp437"));
    const FontData rom437 = as_852(0x37);
    QCOMPARE(glyph_at(*result.font, 33), glyph_at(rom437, 33));
    const QByteArray rom = rom_font(8, 0x37);
    const auto rom_glyph = [&](int code) {
        Glyph g{};
        std::copy_n(rom.constData() + 8 * code, 8, reinterpret_cast<char*>(g.data()));
        return g;
    };
    QCOMPARE(glyph_at(*result.font, 96), rom_glyph(0xA0));  // á
    QCOMPARE(glyph_at(*result.font, 109), rom_glyph(0x99)); // Ö
    QVERIFY(!result.missing.contains("á"));
    QVERIFY(result.missing.contains("ő") && result.missing.contains("Ű"));

    // Entries in a loop end at the first: its page is read.
    QByteArray loop = ms_dos_cpi(true);
    set32(loop, 25 + 2, 25); // the first entry's next points to itself
    const FontImport looped = read_cpi_font(bytes(loop));
    QVERIFY2(looped.font, qPrintable(looped.refusal));
    QCOMPARE(looped.code_page.name, QStringLiteral("cp437"));
}

// --codepage picks the page of the file; a page the file lacks falls back to
// 852 and says so.
void TestCpiFont::the_page_asked_for_data() {
    QTest::addColumn<QString>("asked");
    QTest::addColumn<QString>("read");
    QTest::addColumn<bool>("warned");
    QTest::newRow("437 of 437 and 852") << "cp437"
                                        << "cp437" << false;
    QTest::newRow("852 asked") << "cp852"
                               << "cp852" << false;
    QTest::newRow("850, not in the file") << "cp850"
                                          << "cp852" << true;
}

void TestCpiFont::the_page_asked_for() {
    QFETCH(QString, asked);
    QFETCH(QString, read);
    QFETCH(bool, warned);
    FontReadOptions options;
    options.code_page = code_page_named(asked);
    QVERIFY(options.code_page);
    const FontImport result = read_cpi_font(bytes(ms_dos_cpi(true)), options);
    QVERIFY2(result.font, qPrintable(result.refusal));
    QCOMPARE(result.code_page.name, read);
    QCOMPARE(result.warnings.join(' ').contains(asked), warned);
}

void TestCpiFont::refusals_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("says");
    QByteArray no_8x8 = kbd_cp();
    no_8x8.chop(6 + 2048);
    no_8x8[30] = 2; // two fonts: 8x16 and 8x14
    QTest::newRow("no 8x8 font") << no_8x8 << "852-es kódlapnak nincs 8×8-as fontja";
    QTest::newRow("cut in the header") << ms_dos_cpi(true).left(30) << "nincs olvasható kódlap";
    QTest::newRow("cut in the bitmaps") << ms_dos_cpi(true).left(3000) << "nincs 8×8-as fontja";
    QTest::newRow("not a code-page file") << QByteArray("hello") << "nem DOS kódlapfájl";
}

void TestCpiFont::refusals() {
    QFETCH(QByteArray, file);
    QFETCH(QString, says);
    const FontImport result = read_cpi_font(bytes(file));
    const QString told = result.font ? result.warnings.join(' ') : result.refusal;
    QVERIFY2(told.contains(says), qPrintable(told));
}

QTEST_APPLESS_MAIN(TestCpiFont)
#include "test_cpi_font.moc"
