// PCF and Windows bitmap fonts through FreeType: every byte and bit order
// that bdftopcf writes, the character sets of FNT resources, .fon libraries
// with several sizes, the refusals and the content tests.

#include "foreign_font_fixtures.h"
#include "formats/foreign/bdf_font.h"
#include "formats/foreign/freetype_font.h"
#include "formats/tvc/converters.h"
#include "test_support.h"

#include <QTest>

#include <map>

using namespace tvc;
using namespace fixtures;

namespace {

// A Windows font of codes 32..255 holding the sample font's glyph of each
// slot at the given codes; every other code is blank.
QByteArray windows_font(unsigned version, int charset, const std::map<int, int>& slot_of_code,
                        int height = 8) {
    const FontData f = sample_font();
    std::vector<FntGlyph> glyphs;
    // All 224 codes get a glyph, even the blank ones, because fnt takes only the first code and
    // the rest follow by position.
    for (int code = 32; code < 256; ++code) {
        FntGlyph g;
        g.rows.assign(static_cast<std::size_t>(height), 0);
        // Eight rows are written whatever the height is, so height must be at least 8. In a font
        // 16 high the letter fills the upper half and the lower rows stay blank.
        if (const auto it = slot_of_code.find(code); it != slot_of_code.end())
            for (int r = 0; r < 8; ++r)
                g.rows[r] = f[it->second * 8 + r];
        glyphs.push_back(g);
    }
    return fnt(version, charset, 32, height, height - 1, glyphs);
}

// ASCII and the Hungarian letters at their Windows-1250 codes, † at 0x86 and
// the circle's glyph at the bullet (0x95), its stand-in.
std::map<int, int> windows1250_codes() {
    std::map<int, int> m;
    // Code 65 gives slot 33, and the last one, 127, gives slot 95.
    for (int code = 32; code < 128; ++code)
        m[code] = code - 32;
    // The order is that of slots 96 to 113, small letters before capitals. 0xF5 is at index 5 and
    // so belongs to slot 101, ő.
    const int letters[18] = {0xE1, 0xE9, 0xED, 0xF3, 0xF6, 0xF5, 0xFA, 0xFC, 0xFB,
                             0xC1, 0xC9, 0xCD, 0xD3, 0xD6, 0xD5, 0xDA, 0xDC, 0xDB};
    for (int i = 0; i < 18; ++i)
        m[letters[i]] = 96 + i;
    m[0x86] = 124;
    m[0x95] = 120;
    return m;
}

// Only the slots of the map matter here: each takes its sample glyph, whatever its code was, and
// the slots not named stay blank. The result is right for a character set in which the codes
// really mean those slots, so the Windows-1252 row has to correct it.
FontData expected_from_codes(const std::map<int, int>& slot_of_code) {
    const FontData f = sample_font();
    FontData out{};
    for (const auto& [code, slot] : slot_of_code)
        set_glyph_at(out, slot, glyph_at(f, slot));
    set_glyph_at(out, 127, glyph_at(f, 94)); // the accent takes the ASCII tilde
    return out;
}

// The icons that windows1250_codes gives no glyph for. The order matters, since the list is
// compared item by item with the one the reader returns.
const QStringList ICONS_BUT_SWORD_AND_CIRCLE{"♥", "▲", "▼", "◄", "►", "♪", "█", "▒", "◆", "★", "▢"};

} // namespace

class TestFreetypeFont : public QObject {
    Q_OBJECT
private slots:
    void pcf_in_every_layout_data();
    void pcf_in_every_layout();
    void pcf_of_another_character_set();
    void windows_fonts_data();
    void windows_fonts();
    void oem_font_is_a_pc_rom();
    void library_of_several_sizes();
    void refusals_data();
    void refusals();
    void content_tests_data();
    void content_tests();
};

// In the names, p is the padding of a row and u the scan unit, both in bytes. With p4 a row 8
// pixels wide takes four bytes, of which one holds pixels. The last file is also gzipped, so
// unpacking is covered as well.
void TestFreetypeFont::pcf_in_every_layout_data() {
    QTest::addColumn<QString>("file");
    for (const char* name :
         {"sample_p1_u1_msbbit_msbbyte.pcf", "sample_p2_u2_lsbbit_msbbyte.pcf",
          "sample_p4_u4_lsbbit_lsbbyte.pcf", "sample_p2_u1_msbbit_lsbbyte.pcf.gz"})
        QTest::newRow(name) << QString(name);
}

void TestFreetypeFont::pcf_in_every_layout() {
    QFETCH(QString, file);
    const FontImport result =
        read_freetype_font(bytes(read_fixture(QStringLiteral("fonts/") + file)));
    QVERIFY2(result.font, qPrintable(result.refusal));
    // One expected font for all layouts: with the bit order confused, a row 0x80 would arrive as
    // 0x01.
    QCOMPARE(*result.font, sample_font());
    QVERIFY(result.missing.isEmpty() && result.warnings.isEmpty());
}

// The ISO 8859-2 PCF built from the BDF gives what the BDF gives.
void TestFreetypeFont::pcf_of_another_character_set() {
    const FontImport pcf = read_freetype_font(bytes(read_fixture("fonts/small_latin2.pcf")));
    const FontImport bdf = read_bdf_font(bytes(read_fixture("fonts/small_latin2.bdf")));
    // Both must be there before they are dereferenced below.
    QVERIFY(pcf.font && bdf.font);
    QCOMPARE(*pcf.font, *bdf.font);
    QCOMPARE(pcf.missing, bdf.missing);
    // Two fonts that both lost the letter would still be equal, so it is checked to be drawn.
    QVERIFY(!is_blank(glyph_at(*pcf.font, 101))); // ő from code 0xF5
}

void TestFreetypeFont::windows_fonts_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<FontData>("expected");
    QTest::addColumn<QStringList>("missing");
    QTest::addColumn<QStringList>("stand_ins");
    // The same codes go into every row. Only the version, the wrapping in a .fon and the character
    // set change, 238 being Windows-1250 and 0 Windows-1252.
    const auto codes = windows1250_codes();
    const FontData full = expected_from_codes(codes);
    QTest::newRow("FNT 2.0, Windows-1250") << windows_font(0x200, 238, codes) << full
                                           << ICONS_BUT_SWORD_AND_CIRCLE << QStringList{"● ← •"};
    QTest::newRow("FNT 3.0, Windows-1250") << windows_font(0x300, 238, codes) << full
                                           << ICONS_BUT_SWORD_AND_CIRCLE << QStringList{"● ← •"};
    QTest::newRow(".fon of an FNT 2.0") << fon({windows_font(0x200, 238, codes)}) << full
                                        << ICONS_BUT_SWORD_AND_CIRCLE << QStringList{"● ← •"};
    QTest::newRow(".fon of an FNT 3.0") << fon({windows_font(0x300, 238, codes)}) << full
                                        << ICONS_BUT_SWORD_AND_CIRCLE << QStringList{"● ← •"};

    // In Windows-1252 the codes of ő ű Ő Ű are õ û Õ Û: the four are missing.
    // The accent takes the small tilde at 0x98, blank here, before the ASCII one.
    FontData western = full;
    // The glyphs are in the file, at 0xF5 and 0xFB for instance, but under this character set
    // those codes are other letters and must not be used.
    for (const int slot : {101, 104, 110, 113, 127})
        set_glyph_at(western, slot, Glyph{});
    // The four letters come before the icons, as the list is expected in slot order. Slot 127 is
    // not in it although it stays blank: a glyph was found for it, only an empty one.
    QTest::newRow("FNT 2.0, Windows-1252")
        << windows_font(0x200, 0, codes) << western
        << QStringList{"ő", "ű", "Ő", "Ű"} + ICONS_BUT_SWORD_AND_CIRCLE << QStringList{"● ← •"};
}

void TestFreetypeFont::windows_fonts() {
    QFETCH(QByteArray, file);
    const FontImport result = read_freetype_font(bytes(file));
    QVERIFY2(result.font, qPrintable(result.refusal));
    QTEST(*result.font, "expected");
    QTEST(result.missing, "missing");
    QTEST(result.stand_ins, "stand_ins");
}

// Builds the same 256 glyphs twice, as an FNT with character set 255 and as 2048 bytes in code
// order. Both ways must end in the same font, so the FNT has to be converted just as
// convert_pf_data converts the bytes.
void TestFreetypeFont::oem_font_is_a_pc_rom() {
    std::vector<FntGlyph> glyphs;
    std::vector<std::uint8_t> rom;
    for (int code = 0; code < 256; ++code) {
        FntGlyph g;
        // Row 0 is the code itself, so no two glyphs are alike and a wrong mapping shows. The
        // others are cut to a byte: code 100, row 3 is 503, stored as 247.
        for (int r = 0; r < 8; ++r)
            g.rows.push_back(static_cast<std::uint8_t>(r == 0 ? code : code * 5 + r));
        rom.insert(rom.end(), g.rows.begin(), g.rows.end());
        glyphs.push_back(g);
    }
    const FontImport result = read_freetype_font(bytes(fnt(0x300, 255, 0, 8, 7, glyphs)));
    QVERIFY2(result.font, qPrintable(result.refusal));
    QCOMPARE(*result.font, convert_pf_data(rom));
}

void TestFreetypeFont::library_of_several_sizes() {
    const auto codes = windows1250_codes();
    const QByteArray tall = windows_font(0x300, 238, codes, 16);
    const QByteArray small = windows_font(0x300, 238, codes, 8);
    // The tall font comes first, so a reader that simply took the first one would fail.
    const FontImport result = read_freetype_font(bytes(fon({tall, small})));
    QVERIFY2(result.font, qPrintable(result.refusal));
    QCOMPARE(*result.font, expected_from_codes(codes));
    // Leaving out the other size is not an error, but the user is told once which size was taken.
    QCOMPARE(result.warnings.size(), 1);
    QVERIFY(result.warnings.front().contains(u"8×8"));
}

void TestFreetypeFont::refusals_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("says");
    const auto codes = windows1250_codes();
    QTest::newRow("an 8x16 FNT") << windows_font(0x200, 238, codes, 16) << "8×16";
    // With no size 8 high there is nothing to choose. The second size is looked for in the
    // message, so it cannot name just the first.
    QTest::newRow("a .fon of 8x16 and 8x12")
        << fon({windows_font(0x200, 238, codes, 16), windows_font(0x200, 238, codes, 12)})
        << "8×12";
    // FreeType itself can open BDF, so the refusal has to come from the reader's own check.
    QTest::newRow("BDF is read by its own reader")
        << read_fixture("fonts/small_latin2.bdf") << "nem PCF";
    QTest::newRow("text") << QByteArray("just some text") << "nem PCF";
    // The beginning is intact, so the file still looks like PCF and the fault shows only when its
    // tables are read.
    QTest::newRow("PCF cut short")
        << read_fixture("fonts/sample_p1_u1_msbbit_msbbyte.pcf").first(600) << "nem PCF";
    // The refusal must speak of gzip and not say that the file is no PCF, as the trouble is in the
    // packing.
    QTest::newRow("damaged gzip")
        << read_fixture("fonts/sample_p2_u1_msbbit_lsbbyte.pcf.gz").first(300) << "gzip";
}

void TestFreetypeFont::refusals() {
    QFETCH(QByteArray, file);
    QFETCH(QString, says);
    // No font may come with a refusal, not even a partly read one.
    const FontImport result = read_freetype_font(bytes(file));
    QVERIFY(!result.font);
    QVERIFY2(result.refusal.contains(says), qPrintable(result.refusal));
}

// The heads are 512 bytes, except for the two raw fonts, which are whole. Each row gives the
// answer of both tests, so a head must be accepted by its own and refused by the other.
void TestFreetypeFont::content_tests_data() {
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<bool>("is_pcf");
    QTest::addColumn<bool>("is_windows");
    const auto codes = windows1250_codes();
    QByteArray raw_tvc(1024, '\0');
    // Version 2.0 is 0x0200, stored low byte first as 00 02. The version alone must therefore not
    // make a file a Windows font.
    raw_tvc[1] = 0x02; // a raw font that starts like version 2.0
    QTest::newRow("PCF") << read_fixture("fonts/sample_p1_u1_msbbit_msbbyte.pcf").first(512) << true
                         << false;
    // The first 512 bytes of the packed file have to be enough to recognise it.
    QTest::newRow("PCF in gzip")
        << read_fixture("fonts/sample_p2_u1_msbbit_lsbbyte.pcf.gz").first(512) << true << false;
    QTest::newRow("FNT 2.0") << windows_font(0x200, 238, codes).first(512) << false << true;
    QTest::newRow("FNT 3.0") << windows_font(0x300, 0, codes).first(512) << false << true;
    QTest::newRow(".fon") << fon({windows_font(0x200, 238, codes)}).first(512) << false << true;
    QTest::newRow("a raw TVC font") << QByteArray(1024, '\0') << false << false;
    QTest::newRow("a raw TVC font beginning 00 02") << raw_tvc << false << false;
    // Every DOS and Windows program starts with MZ, so the NE header it points to has to be
    // checked too.
    QTest::newRow("an MZ file without NE")
        << QByteArray("MZ").leftJustified(512, '\0') << false << false;
    QTest::newRow("BDF") << read_fixture("fonts/sample.bdf").first(512) << false << false;
}

void TestFreetypeFont::content_tests() {
    QFETCH(QByteArray, head);
    QTEST(is_pcf_font(bytes(head)), "is_pcf");
    QTEST(is_windows_font(bytes(head)), "is_windows");
}

QTEST_APPLESS_MAIN(TestFreetypeFont)
#include "test_freetype_font.moc"
