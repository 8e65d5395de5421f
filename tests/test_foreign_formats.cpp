// The foreign formats through the loader and the table of formats: one font
// saved by our writers (and in the read-only formats by hand-made fixtures)
// loads to the identical TVC font from every kind of file; content tests
// decide for unnamed extensions and recognise only their own format; the
// Linux console fonts of Debian load with the Hungarian letters in place.

#include "foreign_font_fixtures.h"
#include "formats/foreign/bdf_font.h"
#include "formats/foreign/freetype_font.h"
#include "formats/foreign/psf_font.h"
#include "formats/foreign/yaff_font.h"
#include "formats/loader/font_file.h"
#include "formats/loader/font_formats.h"
#include "model/slot_tables.h"
#include "test_support.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace tvc;
using namespace fixtures;

namespace {

// The sample font's ASCII glyphs at their codes in an FNT, the rest blank.
QByteArray ascii_fnt(unsigned version) {
    const FontData f = sample_font();
    std::vector<FntGlyph> glyphs;
    // Slots 0 to 94 are the codes 32 to 126 in order. The 32 passed to fnt below is the first
    // code, so slot 33 lands at 65, the letter A.
    for (int slot = 0; slot < 95; ++slot) {
        const Glyph g = glyph_at(f, slot);
        glyphs.push_back({8, std::vector<std::uint8_t>(g.begin(), g.end())});
    }
    return fnt(version, 0, 32, 8, 7, glyphs);
}

// What loading ascii_fnt has to give: 95 glyphs of 8 bytes copied from the sample, the accented
// letters and icons blank, and slot 127 filled from slot 94.
FontData ascii_only() {
    FontData f{};
    const FontData sample = sample_font();
    std::copy_n(sample.begin(), 95 * 8, f.begin());
    set_glyph_at(f, 127, glyph_at(sample, 94)); // the accent from the tilde
    return f;
}

// The five content tests, by the name of their format.
QStringList recognised_by(const QByteArray& head) {
    QStringList names;
    // The tests see no more than the head of a file, as much as CONTENT_TEST_BYTES allows. The
    // minimum is needed because first() must not be asked for more bytes than there are.
    const QByteArray first = head.first(std::min<qsizetype>(head.size(), CONTENT_TEST_BYTES));
    const auto b = bytes(first);
    // The checks are not chained with else, so a file claimed by two formats gives two names and
    // fails the comparison.
    if (is_psf_font(b))
        names << "psf";
    if (is_bdf_font(b))
        names << "bdf";
    if (is_yaff_font(b))
        names << "yaff";
    if (is_pcf_font(b))
        names << "pcf";
    if (is_windows_font(b))
        names << "fon";
    return names;
}

} // namespace

// Each test has a partner ending in _data that fills its table, and QtTest runs the test once for
// every row. The first pair goes through load_font_file with real files, the second asks the
// content tests directly, and the third needs fonts installed on the system.
class TestForeignFormats : public QObject {
    Q_OBJECT
private slots:
    void same_font_from_every_format_data();
    void same_font_from_every_format();
    void content_tests_know_only_their_own_data();
    void content_tests_know_only_their_own();
    void debian_console_fonts_data();
    void debian_console_fonts();
};

void TestForeignFormats::same_font_from_every_format_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("format");
    QTest::addColumn<FontData>("expected");
    const FontData f = sample_font();
    const QByteArray psf = write_psf_font(f);
    const QByteArray bdf = write_bdf_font(f);
    const QByteArray yaff = write_yaff_font(f);
    // The fixture has to hold the same glyphs as sample_font(), because its rows expect f exactly.
    // If the sample changes, this file must be built again.
    const QByteArray pcf = read_fixture("fonts/sample_p4_u4_lsbbit_lsbbyte.pcf");
    QTest::newRow(".psf") << "a.psf" << psf << "psf" << f;
    QTest::newRow(".PSFU in capitals") << "a.PSFU" << psf << "psf" << f;
    QTest::newRow(".psf.gz") << "a.psf.gz" << gzip(psf) << "psf" << f;
    QTest::newRow(".psfu.gz") << "a.psfu.gz" << gzip(psf) << "psf" << f;
    QTest::newRow(".bdf") << "a.bdf" << bdf << "bdf" << f;
    QTest::newRow(".bdf.gz") << "a.bdf.gz" << gzip(bdf) << "bdf" << f;
    QTest::newRow(".yaff") << "a.yaff" << yaff << "yaff" << f;
    QTest::newRow(".pcf from bdftopcf") << "a.pcf" << pcf << "pcf" << f;
    QTest::newRow(".pcf.gz") << "a.pcf.gz" << gzip(pcf) << "pcf" << f;
    QTest::newRow(".fon") << "a.fon" << fon({ascii_fnt(0x200)}) << "fon" << ascii_only();
    // The extension .fnt is shared by Windows fonts and raw TVC fonts, so this row and the next
    // show that the content decides between them.
    QTest::newRow(".fnt that is a Windows FNT")
        << "a.fnt" << ascii_fnt(0x300) << "fon" << ascii_only();
    // 128 glyphs of 8 bytes make the 1024 bytes of a raw font.
    QTest::newRow("a raw .fnt stays raw")
        << "a.fnt" << QByteArray(reinterpret_cast<const char*>(f.data()), 1024) << "tvc" << f;
    QTest::newRow("PSF under an unknown extension") << "a.dat" << psf << "psf" << f;
    QTest::newRow("gzipped BDF without extension") << "font" << gzip(bdf) << "bdf" << f;
    // Only the choice of format counts here. The blank font merely fills the column and is not
    // compared.
    QTest::newRow("yaff as .txt: the extension wins, C source")
        << "a.txt" << yaff << "c" << FontData{};
}

void TestForeignFormats::same_font_from_every_format() {
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QString, format);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(name);
    // The file has to exist under its full name, since the loader gets a path and may choose by
    // the extension.
    write_bytes(path, content);
    const FontLoad load = load_font_file(path);
    QVERIFY2(load.font, qPrintable(load.status_message));
    // Checked before the next line dereferences it.
    QVERIFY(load.format);
    QCOMPARE(load.format->name, format);
    if (format != "c")
        QTEST(*load.font, "expected");
}

void TestForeignFormats::content_tests_know_only_their_own_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("recognised");
    const FontData f = sample_font();
    const QByteArray raw(reinterpret_cast<const char*>(f.data()), 1024);
    QTest::newRow("PSF 2") << write_psf_font(f) << QStringList{"psf"};
    // 256 glyphs of 8 rows make the 2048 bytes.
    QTest::newRow("PSF 1 in gzip")
        << gzip(psf1(0, 8, QByteArray(2048, '\x11'))) << QStringList{"psf"};
    QTest::newRow("BDF") << write_bdf_font(f) << QStringList{"bdf"};
    QTest::newRow("yaff") << write_yaff_font(f) << QStringList{"yaff"};
    QTest::newRow("yaff in gzip") << gzip(write_yaff_font(f)) << QStringList{"yaff"};
    QTest::newRow("PCF") << read_fixture("fonts/small_latin2.pcf") << QStringList{"pcf"};
    QTest::newRow("Windows FNT") << ascii_fnt(0x200) << QStringList{"fon"};
    QTest::newRow(".fon") << fon({ascii_fnt(0x300)}) << QStringList{"fon"};
    QTest::newRow("a raw TVC font") << raw << QStringList{};
    // The length is given because the header contains zero bytes, at which a plain C string would
    // end.
    QTest::newRow("a PNG") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) << QStringList{};
    // The literal is split after \x7f because E is a hexadecimal digit too and would be read as
    // part of the escape.
    QTest::newRow("an ELF program") << QByteArray("\x7f"
                                                  "ELF\2\1\1\0",
                                                  8)
                                           .leftJustified(512, '\0')
                                    << QStringList{};
    // The leading '#' and the colon also occur in yaff text, so neither may be enough to recognise
    // it.
    QTest::newRow("a README") << QByteArray("# TVC Font\n\nAn editor: for fonts.\n")
                              << QStringList{};
    // Being gzip proves nothing by itself: what is inside has to match a format.
    QTest::newRow("gzip of a raw font") << gzip(raw) << QStringList{};
}

void TestForeignFormats::content_tests_know_only_their_own() {
    QFETCH(QByteArray, file);
    // The whole list is compared, so a second format that also claims the file is a failure, just
    // like none at all.
    QTEST(recognised_by(file), "recognised");
}

void TestForeignFormats::debian_console_fonts_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("missing");
    // Lat2-VGA8 has û Û ô Ô, but not ő ű Ő Ű; Uni2-VGA8 has all four. Both map
    // ☐ to the full stop's glyph, which does not stand in for the frame icon.
    QTest::newRow("Lat2-VGA8") << "Lat2-VGA8.psf.gz"
                               << QStringList{"ő", "ű", "Ő", "Ű", "†", "★", "▢"};
    QTest::newRow("Uni2-VGA8") << "Uni2-VGA8.psf.gz" << QStringList{"†", "★", "▢"};
}

void TestForeignFormats::debian_console_fonts() {
    QFETCH(QString, file);
    const QString path = QStringLiteral("/usr/share/consolefonts/") + file;
    // A missing font is a failure and not a skip, so a machine without the package cannot pass
    // unnoticed.
    if (!QFile::exists(path))
        QFAIL(qPrintable(path + " is missing: install console-setup-linux (scripts/test does)"));
    const FontLoad load = load_font_file(path);
    QVERIFY2(load.font, qPrintable(load.status_message));
    QTEST(load.missing, "missing");
    // Each entry names the wanted character first and then the one whose glyph was used for it.
    QCOMPARE(load.stand_ins, (QStringList{"◄ ← ◀", "► ← ▶"}));
    // Slot 126 is the frame icon. It would hold a dot if the glyph at ☐ had been taken for it.
    QVERIFY(is_blank(glyph_at(*load.font, 126)));
    const FontData& font = *load.font;
    // Every Hungarian letter the font has is drawn, and differs from its base.
    const int bases[18] = {65, 69, 73, 79, 79, 79, 85, 85, 85, 33, 37, 41, 47, 47, 47, 53, 53, 53};
    // Slots 96 to 113 are the 18 accented letters and slot - 96 finds the base. Slot 101, for
    // example, is ő and takes bases[5], which is 79, the o.
    for (int slot = 96; slot < 114; ++slot) {
        const Glyph g = glyph_at(font, slot);
        // Blank and reported missing must go together. With Lat2-VGA8, slot 101 is blank and ő is
        // in the list, while Uni2-VGA8 has it drawn and not listed.
        QCOMPARE(is_blank(g), load.missing.contains(SLOT_NAMES[slot]));
        // This holds for a missing letter too, as a blank glyph differs from a drawn base.
        QVERIFY(g != glyph_at(font, bases[slot - 96]));
    }
    QVERIFY(!is_blank(glyph_at(font, 33)));
}

QTEST_APPLESS_MAIN(TestForeignFormats)
#include "test_foreign_formats.moc"
