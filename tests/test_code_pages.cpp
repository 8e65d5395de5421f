// The code page tables, the choice of a page by a font's shapes, and what a
// load and tvcfont say of the page, on real fonts of CP437, CP852 and ISO 8859.

#include "formats/foreign/gzip_data.h"
#include "formats/loader/font_file.h"
#include "formats/placement/code_page_detection.h"
#include "formats/placement/code_pages.h"
#include "formats/tvc/converters.h"
#include "model/slot_tables.h"
#include "test_support.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace tvc;

// Checks code page handling from the bare tables up to the command line program: code to Unicode
// lookup, names found in font files, the guess from glyph shapes, whole font loads, and what
// tvcfont prints. Qt Test pairs each slot with the one of the same name plus _data, and runs it
// once per row that one adds. The load tests compare glyphs in the loaded font with bytes cut from
// the fixture itself, through the small helpers in the unnamed namespaces. Nothing is shared
// between the slots, so they can run alone or in another order.
class TestCodePages : public QObject {
    Q_OBJECT
private slots:
    void tables_data();
    void tables();
    void names_in_files_data();
    void names_in_files();
    void guess_data();
    void guess();
    void cp437_rom_places_its_letters_and_lists_the_rest();
    void iso8859_16_x11_font_gives_all_eighteen();
    void table_less_psf_by_given_page();
    void cp852_fonts_load_as_before_data();
    void cp852_fonts_load_as_before();
    void info_names_the_page_data();
    void info_names_the_page();
    void unknown_page_is_a_usage_error();
};

void TestCodePages::tables_data() {
    QTest::addColumn<QString>("page");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("unicode");
    QTest::newRow("cp852 ő") << "cp852" << 0x8B << 0x151;
    QTest::newRow("cp852 Ű") << "cp852" << 0xEB << 0x170;
    QTest::newRow("cp437 box where cp852 has Á") << "cp437" << 0xB5 << 0x2561;
    QTest::newRow("cp437 heart picture") << "cp437" << 0x03 << 0x2665;
    QTest::newRow("cp850 Á") << "cp850" << 0xB5 << 0xC1;
    QTest::newRow("cp866 Cyrillic А") << "cp866" << 0x80 << 0x410;
    QTest::newRow("cp1250 ű") << "cp1250" << 0xFB << 0x171;
    QTest::newRow("cp1251 Я") << "cp1251" << 0xDF << 0x42F;
    // An expected value of 0 means the page has no character at that code, so the lookup has to
    // return 0 and not the code itself.
    QTest::newRow("cp1252 undefined 0x81") << "cp1252" << 0x81 << 0;
    QTest::newRow("iso8859-2 ő") << "iso8859-2" << 0xF5 << 0x151;
    QTest::newRow("iso8859-1 õ") << "iso8859-1" << 0xF5 << 0xF5;
    QTest::newRow("iso8859-3 undefined 0xA5") << "iso8859-3" << 0xA5 << 0;
    QTest::newRow("iso8859-16 Ő") << "iso8859-16" << 0xD5 << 0x150;
    QTest::newRow("iso8859-15 €") << "iso8859-15" << 0xA4 << 0x20AC;
    QTest::newRow("koi8-r а") << "koi8-r" << 0xC1 << 0x430;
    QTest::newRow("koi8-u є") << "koi8-u" << 0xA4 << 0x454;
    QTest::newRow("mac-roman ä") << "mac-roman" << 0x8A << 0xE4;
    // A control code still maps to itself here: 0x7F has to come back as 0x7F and not as 0, the
    // mark of an undefined code.
    QTest::newRow("DEL stays the DEL slot's code") << "iso8859-2" << 0x7F << 0x7F;
}

void TestCodePages::tables() {
    QFETCH(QString, page);
    QFETCH(int, code);
    QFETCH(int, unicode);
    const CodePageTable* table = code_page_named(page);
    QVERIFY(table);
    QCOMPARE(int(code_to_unicode({false, table}, static_cast<std::uint32_t>(code))), unicode);
    // Holds for each page in the rows: whatever the upper half contains, the ASCII letter A stays
    // at its ASCII code, 65.
    QCOMPARE(int(table->chars['A']), int('A'));
}

void TestCodePages::names_in_files_data() {
    QTest::addColumn<QString>("registry");
    QTest::addColumn<QString>("encoding");
    QTest::addColumn<QString>("page"); // "unicode", a page's name, or empty: untold
    QTest::newRow("BDF ISO10646-1") << "ISO10646"
                                    << "1"
                                    << "unicode";
    QTest::newRow("BDF ISO8859-16") << "ISO8859"
                                    << "16"
                                    << "iso8859-16";
    QTest::newRow("BDF KOI8-R") << "KOI8"
                                << "R"
                                << "koi8-r";
    QTest::newRow("BDF IBM-CP437") << "IBM"
                                   << "CP437"
                                   << "cp437";
    QTest::newRow("BDF MICROSOFT-CP1250") << "MICROSOFT"
                                          << "CP1250"
                                          << "cp1250";
    // ISO 646 IRV is plain ASCII, which is the lower half of ISO 8859-1, so that page serves for
    // it.
    QTest::newRow("BDF ISO646.1991-IRV") << "ISO646.1991"
                                         << "IRV"
                                         << "iso8859-1";
    // An encoding that names no known page has to give neither Unicode nor a page, so the caller
    // can tell that the file left it open.
    QTest::newRow("BDF FontSpecific") << "FontSpecific"
                                      << "0"
                                      << "";
    QTest::newRow("yaff latin-2") << ""
                                  << "latin-2"
                                  << "iso8859-2";
    QTest::newRow("yaff windows-1252") << ""
                                       << "windows-1252"
                                       << "cp1252";
    QTest::newRow("yaff macintosh") << ""
                                    << "macintosh"
                                    << "mac-roman";
    QTest::newRow("yaff unicode") << ""
                                  << "unicode"
                                  << "unicode";
    QTest::newRow("yaff nonsense") << ""
                                   << "klingon"
                                   << "";
}

void TestCodePages::names_in_files() {
    QFETCH(QString, registry);
    QFETCH(QString, encoding);
    QFETCH(QString, page);
    // An empty registry in a row selects the single-name lookup, as for the yaff rows; the BDF
    // rows pass registry and encoding as a pair.
    const FontCodes codes = registry.isEmpty() ? codes_from_encoding_name(encoding)
                                               : codes_from_charset(registry, encoding);
    // Folds the two-part result into one string for the comparison. Unicode is asked first because
    // it goes without a page name; with neither set the null QString compares equal to the empty
    // string of the row.
    const QString got = codes.unicode ? QStringLiteral("unicode")
                        : codes.page  ? QString::fromLatin1(codes.page->name)
                                      : QString();
    QCOMPARE(got, page);
}

namespace {

// Cuts a raw font image into glyphs stored one after the other, glyph c starting at byte c *
// GLYPH_BYTES. Bytes past the end of a short image become 0, so its last glyphs are blank instead
// of being read out of bounds.
RomGlyphs rom_glyphs(const QByteArray& rom) {
    RomGlyphs glyphs{};
    for (std::size_t c = 0; c < glyphs.size(); ++c)
        for (std::size_t r = 0; r < GLYPH_BYTES; ++r) {
            const auto at = static_cast<qsizetype>(c * GLYPH_BYTES + r);
            glyphs[c][r] = at < rom.size() ? static_cast<std::uint8_t>(rom[at]) : 0;
        }
    return glyphs;
}

// The 256 glyphs of an 8-pixel PSF 1 font without a Unicode table.
QByteArray psf1_glyphs(const QString& fixture) {
    const auto packed = fixture_bytes(fixture);
    // Skips the 4-byte PSF 1 header and takes 256 glyphs of 8 rows, 256 * 8 = 2048 bytes; what
    // follows the glyphs is left out.
    return plain_or_gunzip(packed).bytes.mid(4, 2048);
}

// The code indexes the table unchecked, so it must be a valid non-negative glyph number. With
// 8-byte glyphs, code 0x82 (130) gives the bytes from 1040 to 1047.
Glyph rom_glyph(const QByteArray& rom, int code) {
    return rom_glyphs(rom)[static_cast<std::size_t>(code)];
}

// Searches the slot names for an exact match and gives the first one, or -1. The callers pass the
// result straight on to glyph_at, so they must ask only for letters that have a slot.
int slot_of(const QString& letter) {
    for (int slot = 0; slot < GLYPH_COUNT; ++slot)
        if (SLOT_NAMES[slot] == letter)
            return slot;
    return -1;
}

} // namespace

void TestCodePages::guess_data() {
    QTest::addColumn<QByteArray>("rom");
    QTest::addColumn<QString>("page");
    // False goes with cp852 in these rows, both for the real CP852 font and for images with no
    // letter shapes at all; true goes with the pages that the shapes point to.
    QTest::addColumn<bool>("plain");
    QTest::newRow("IBM VGA 8x8 BIOS font: CP437")
        << read_fixture("real/pcrom/seabios8x8.bin") << "cp437" << true;
    QTest::newRow("CP852 ROM font") << read_fixture("real/pcrom/CP852.F08") << "cp852" << false;
    QTest::newRow("ISO 8859-2 console font, letters on row 7")
        << psf1_glyphs("real/psf/lat2-08.psf.gz") << "iso8859-2" << true;
    // With 256 equal glyphs no code looks more like its letter than another. This row and the next
    // two check that such images end at cp852 and are not taken for a plain match.
    QTest::newRow("every glyph one vertical line") << QByteArray(2048, '\x18') << "cp852" << false;
    QTest::newRow("blank") << QByteArray(2048, '\0') << "cp852" << false;
    QTest::newRow("every glyph full") << QByteArray(2048, '\xFF') << "cp852" << false;
}

void TestCodePages::guess() {
    QFETCH(QByteArray, rom);
    QFETCH(QString, page);
    QFETCH(bool, plain);
    const CodePageGuess guess = guess_code_page(rom_glyphs(rom));
    QCOMPARE(QString::fromLatin1(guess.page->name), page);
    QCOMPARE(guess.plain, plain);
    // Even the blank image must come back with at least one reason.
    QVERIFY(!guess.reasons.isEmpty());
}

void TestCodePages::cp437_rom_places_its_letters_and_lists_the_rest() {
    const QString path = fixture_path("real/pcrom/seabios8x8.bin");
    const QByteArray rom = read_fixture("real/pcrom/seabios8x8.bin");
    const FontLoad load = load_font_file(path);
    // QVERIFY returns from the test on failure, so the lines below may dereference the font.
    QVERIFY(load.font);
    // These ten letters have the same codes in CP437 and CP852, so they show that glyphs reach the
    // right slots but cannot tell the two pages apart. The four double-acute letters below do
    // that.
    const std::pair<const char*, int> letters[] = {
        {"á", 0xA0}, {"é", 0x82}, {"í", 0xA1}, {"ó", 0xA2}, {"ö", 0x94},
        {"ú", 0xA3}, {"ü", 0x81}, {"É", 0x90}, {"Ö", 0x99}, {"Ü", 0x9A}};
    for (const auto& [letter, code] : letters)
        QVERIFY2(glyph_at(*load.font, slot_of(QString::fromUtf8(letter))) == rom_glyph(rom, code),
                 letter);
    for (const char* letter : {"ő", "ű", "Ő", "Ű"}) {
        // CP437 has no double-acute letters. CP852 has ő at 0x8B, where CP437 holds another
        // character, so a load by the wrong page would fill the slot with a foreign glyph; it has
        // to be blank and the letter reported as missing.
        QVERIFY2(load.missing.contains(QString::fromUtf8(letter)), letter);
        QVERIFY(is_blank(glyph_at(*load.font, slot_of(QString::fromUtf8(letter)))));
    }
    QCOMPARE(load.code_page.name, QStringLiteral("cp437"));
    QCOMPARE(load.code_page.origin, CodePageOrigin::Detected);
    QVERIFY2(load.status_message.contains(u"kódlap: cp437 (a jelek alakjából)"),
             qPrintable(load.status_message));
}

void TestCodePages::iso8859_16_x11_font_gives_all_eighteen() {
    const FontLoad load = load_font_file(fixture_path("real/x11/5x8-ISO8859-16.pcf.gz"));
    QVERIFY2(load.font, qPrintable(load.status_message));
    // The slot range includes its last element, hence the <= in the loop.
    for (int slot = ACCENTED_SLOTS.first; slot <= ACCENTED_SLOTS.last; ++slot) {
        QVERIFY2(!load.missing.contains(SLOT_NAMES[slot]), qPrintable(SLOT_NAMES[slot]));
        QVERIFY(!is_blank(glyph_at(*load.font, slot)));
    }
    QCOMPARE(load.code_page.name, QStringLiteral("iso8859-16"));
    // The page comes from the font's own charset name here, so the origin must be Named and not
    // Detected.
    QCOMPARE(load.code_page.origin, CodePageOrigin::Named);
}

void TestCodePages::table_less_psf_by_given_page() {
    const QString fixture = QStringLiteral("real/psf/lat2-08.psf.gz");
    const QByteArray rom = psf1_glyphs(fixture);
    // Dereferenced without a check, so the name must be one that code_page_named knows; the tables
    // test has rows for this page.
    const CodePageTable& latin2 = *code_page_named(u"iso8859-2");
    FontReadOptions options;
    // The options hold a pointer to the table, not a copy of it.
    options.code_page = &latin2;
    const FontLoad load = load_font_file(fixture_path(fixture), options);
    QVERIFY(load.font);
    for (int slot = ACCENTED_SLOTS.first; slot <= ACCENTED_SLOTS.last; ++slot) {
        const char16_t letter = SLOT_NAMES[slot].front().unicode();
        // Looks the page up backwards: the position of the letter in the table is its code. For ő,
        // U+0151, that is 0xF5 (245), so the expected glyph starts at byte 245 * 8 = 1960 of the
        // image.
        const auto* at = std::find(latin2.chars.begin(), latin2.chars.end(), letter);
        QVERIFY(at != latin2.chars.end());
        QVERIFY2(glyph_at(*load.font, slot) ==
                     rom_glyph(rom, static_cast<int>(at - latin2.chars.begin())),
                 qPrintable(SLOT_NAMES[slot]));
    }
    QCOMPARE(load.code_page.origin, CodePageOrigin::Given);
}

void TestCodePages::cp852_fonts_load_as_before_data() {
    QTest::addColumn<QString>("fixture");
    // A fixture may carry a file ending after an @ sign. Without one the copy is named font.bin,
    // while "CP852.F08@.pf" is copied to font.pf, so the same bytes are loaded under two endings.
    QTest::newRow("CP852 ROM, 2048 bytes") << "real/pcrom/CP852.F08";
    QTest::newRow("CP852 ROM as .pf") << "real/pcrom/CP852.F08@.pf";
}

void TestCodePages::cp852_fonts_load_as_before() {
    QFETCH(QString, fixture);
    const QStringList parts = fixture.split('@');
    const QByteArray rom = read_fixture(parts[0]);
    // The directory is deleted when this object goes out of scope, so it has to live until the
    // load is done.
    QTemporaryDir dir;
    const QString path = dir.filePath("font" + (parts.size() > 1 ? parts[1] : ".bin"));
    write_bytes(path, rom);
    const FontLoad load = load_font_file(path);
    QVERIFY(load.font);
    const auto bytes = fixture_bytes(parts[0]);
    // The general loader must give exactly the font that the direct .pf conversion makes from the
    // same bytes.
    QCOMPARE(*load.font, convert_pf_data(bytes));
    QCOMPARE(load.code_page.origin, CodePageOrigin::Default);
    // A page taken by default is not mentioned in the status message, unlike the detected one in
    // the CP437 test.
    QVERIFY(!load.status_message.contains(u"kódlap"));
}

namespace {

struct Run {
    // Stays -1 when the program did not finish, which matches neither of the exit codes the tests
    // expect, 0 and 2.
    int code = -1;
    QString out, err;
};

Run tvcfont(const QStringList& arguments) {
    QProcess process;
    process.start(QStringLiteral(TVCFONT_PATH), arguments);
    // Blocks for up to 60 seconds and needs no event loop. A program that cannot start or runs too
    // long gives a default Run, so the caller's exit code check fails.
    if (!process.waitForFinished(60000))
        return {};
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

} // namespace

void TestCodePages::info_names_the_page_data() {
    QTest::addColumn<QStringList>("arguments");
    // Only the start of the expected line: the rows that end in an open bracket or a bare word
    // leave the explanation after it unchecked.
    QTest::addColumn<QString>("line");
    QTest::newRow("detected") << QStringList{fixture_path("real/pcrom/seabios8x8.bin")}
                              << "Kódlap: cp437 (a jelek alakjából: ";
    QTest::newRow("default") << QStringList{fixture_path("real/pcrom/CP852.F08")}
                             << "Kódlap: cp852 (alapértelmezés";
    QTest::newRow("named in the file")
        << QStringList{fixture_path("real/x11/5x8-ISO8859-16.pcf.gz")}
        << "Kódlap: iso8859-16 (a fájl megnevezi)";
    // The same font as in the last row. The page is iso8859-2 both times, so only the origin in
    // brackets shows that the option was used instead of the detection.
    QTest::newRow("given") << QStringList{"--codepage", "iso8859-2",
                                          fixture_path("real/psf/lat2-08.psf.gz")}
                           << "Kódlap: iso8859-2 (megadva)";
    QTest::newRow("detected in a table-less PSF")
        << QStringList{fixture_path("real/psf/lat2-08.psf.gz")}
        << "Kódlap: iso8859-2 (a jelek alakjából: ";
}

void TestCodePages::info_names_the_page() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, line);
    const Run run = tvcfont(QStringList{"info"} + arguments);
    QCOMPARE(run.code, 0);
    // The newline in front ties the text to the start of a line, which also means it cannot be the
    // first line of the output.
    QVERIFY2(run.out.contains("\n" + line), qPrintable(run.out));
}

void TestCodePages::unknown_page_is_a_usage_error() {
    QTemporaryDir dir;
    const QString output = dir.filePath("out.fnt");
    const Run run =
        tvcfont({"convert", "--codepage", "cp999", fixture_path("real/pcrom/CP852.F08"), output});
    QCOMPARE(run.code, 2);
    QVERIFY2(run.err.contains(u"Ismeretlen kódlap: cp999"), qPrintable(run.err));
    // The error text has to list each known page, so a newly added one is covered here without
    // changing the test.
    for (const QString& name : code_page_names())
        QVERIFY2(run.err.contains(name), qPrintable(name));
    // The bad option must stop the program before it creates the output file.
    QVERIFY(!QFile::exists(output));
}

// Builds a main without an application object. The moc file is included after it because the
// Q_OBJECT class is defined in this source file and not in a header.
QTEST_APPLESS_MAIN(TestCodePages)
#include "test_code_pages.moc"
