// BDF fonts read by their grammar: the font's box and character set, each
// glyph's ENCODING, BBX and BITMAP; the refusals, the warnings and the writer.

#include "foreign_font_fixtures.h"
#include "formats/foreign/bdf_font.h"
#include "test_support.h"

#include <QTest>

using namespace tvc;
using namespace fixtures;

namespace {

// A 5x7 font in a 6x8 box, numbered in ISO 8859-2: A, g with its descender,
// ő (0xF5), Ű (0xDB) and a glyph without a code.
const char* const SMALL_LATIN2 = R"(STARTFONT 2.1
COMMENT a hand-made test font
FONT -test-small-medium-r-normal--8-80-75-75-c-60-iso8859-2
SIZE 8 75 75
FONTBOUNDINGBOX 6 8 0 -1
STARTPROPERTIES 4
FONT_ASCENT 7
FONT_DESCENT 1
CHARSET_REGISTRY "ISO8859"
CHARSET_ENCODING "2"
ENDPROPERTIES
CHARS 5
STARTCHAR A
ENCODING 65
SWIDTH 750 0
DWIDTH 6 0
BBX 5 7 0 0
BITMAP
70
88
88
F8
88
88
88
ENDCHAR
STARTCHAR g
ENCODING 103
SWIDTH 750 0
DWIDTH 6 0
BBX 5 6 0 -1
BITMAP
78
88
88
78
08
70
ENDCHAR
STARTCHAR odoubleacute
ENCODING 245
SWIDTH 750 0
DWIDTH 6 0
BBX 5 7 0 0
BITMAP
48
90
00
70
88
88
70
ENDCHAR
STARTCHAR Udoubleacute
ENCODING 219
SWIDTH 750 0
DWIDTH 6 0
BBX 5 7 0 0
BITMAP
48
90
88
88
88
88
70
ENDCHAR
STARTCHAR unencoded
ENCODING -1
SWIDTH 750 0
DWIDTH 6 0
BBX 5 7 0 0
BITMAP
F8
F8
F8
F8
F8
F8
F8
ENDCHAR
ENDFONT
)";

QByteArray small_latin2() {
    return QByteArray(SMALL_LATIN2);
}

// Works on its own copy and changes every occurrence. If "from" is not found the text comes back
// unchanged, so the patterns in these tests must follow SMALL_LATIN2 to the letter.
QByteArray replaced(QByteArray text, const QByteArray& from, const QByteArray& to) {
    return text.replace(from, to);
}

// Each hex byte is one row, highest bit leftmost: 70 gives .###.... and 88 gives #...#... . The A
// stands on the baseline, so the box's one descender row stays blank at the bottom.
const QStringList SMALL_A{".###....", "#...#...", "#...#...", "#####...",
                          "#...#...", "#...#...", "#...#...", "........"};
// BBX 5 6 0 -1 puts the lowest row one below the baseline. The six rows therefore fill rows 2 to 7
// of the cell.
const QStringList SMALL_G{"........", "........", ".####...", "#...#...",
                          "#...#...", ".####...", "....#...", ".###...."};
const QStringList SMALL_O_DOUBLE_ACUTE{".#..#...", "#..#....", "........", ".###....",
                                       "#...#...", "#...#...", ".###....", "........"};

} // namespace

class TestBdfFont : public QObject {
    Q_OBJECT
private slots:
    void small_font_by_its_grammar_data();
    void small_font_by_its_grammar();
    void refusals_data();
    void refusals();
    void damaged_glyphs_are_warnings();
    void unknown_character_set_gives_ascii();
    void written_font_reads_back();
    void content_test_data();
    void content_test();
};

// Each row is the same font in another spelling, and all of them have to give the same glyphs
// without a warning.
void TestBdfFont::small_font_by_its_grammar_data() {
    QTest::addColumn<QByteArray>("file");
    const QByteArray text = small_latin2();
    QTest::newRow("as written") << text;
    QTest::newRow("CR LF line ends") << replaced(text, "\n", "\r\n");
    QTest::newRow("CR line ends") << replaced(text, "\n", "\r");
    // With both properties gone, only the end of the FONT name, iso8859-2, still tells that code
    // 245 is ő.
    QTest::newRow("registry only in the XLFD name") << replaced(
        replaced(text, "CHARSET_REGISTRY \"ISO8859\"\n", ""), "CHARSET_ENCODING \"2\"\n", "");
    QTest::newRow("tabs and lower-case hex")
        << replaced(replaced(text, "BBX 5", "BBX\t5"), "F8", "f8");
    QTest::newRow("gzip") << gzip(text);
}

void TestBdfFont::small_font_by_its_grammar() {
    QFETCH(QByteArray, file);
    const FontImport result = read_bdf_font(bytes(file));
    QVERIFY2(result.font, qPrintable(result.refusal));
    // Slots follow ASCII less 32: A is 65, hence 33, and g is 103, hence 71. The Latin-2 codes 245
    // and 219 end up in slots 101 and 113.
    QCOMPARE(glyph_picture(*result.font, 33), SMALL_A);
    QCOMPARE(glyph_picture(*result.font, 71), SMALL_G);
    QCOMPARE(glyph_picture(*result.font, 101), SMALL_O_DOUBLE_ACUTE);
    QVERIFY(!is_blank(glyph_at(*result.font, 113)));
    QVERIFY(result.missing.contains("ű") && result.missing.contains("B"));
    QVERIFY(!result.missing.contains("ő") && !result.missing.contains("Ű"));
    // The glyph with ENCODING -1 has no place in the font, and leaving it out must not raise a
    // warning.
    QVERIFY2(result.warnings.isEmpty(), qPrintable(result.warnings.join(", ")));
}

// Each row spoils one property of the good font. "says" is a piece of text that the refusal must
// contain, so rewording a message can break a row here.
void TestBdfFont::refusals_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("says");
    const QByteArray text = small_latin2();
    QTest::newRow("not BDF") << QByteArray("hello\nworld\n") << "STARTFONT";
    QTest::newRow("no FONTBOUNDINGBOX")
        << replaced(text, "FONTBOUNDINGBOX 6 8 0 -1\n", "") << "FONTBOUNDINGBOX";
    QTest::newRow("an 8x16 font") << replaced(text, "FONTBOUNDINGBOX 6 8 0 -1",
                                              "FONTBOUNDINGBOX 8 16 0 -4")
                                  << "8×16";
    QTest::newRow("a glyph of 9x8") << replaced(text, "BBX 5 6 0 -1", "BBX 9 8 0 -1") << "9×8";
    // Glyphs larger than the box the font claims: the refusal names the
    // largest width and height, not the first large glyph's.
    QTest::newRow("a 1x11 glyph before an 8x11 one")
        << replaced(replaced(text, "BBX 5 7 0 0\nBITMAP\n70", "BBX 1 11 0 0\nBITMAP\n70"),
                    "BBX 5 6 0 -1", "BBX 8 11 0 -1")
        << "8×11";
    // Each glyph fits eight rows by itself. Together they do not: the A reaches 7 rows above the
    // baseline and the moved g 3 below, which makes 10.
    QTest::newRow("glyphs that reach past the box together")
        << replaced(text, "BBX 5 6 0 -1", "BBX 5 6 0 -3") << "5×10";
    // A BBX that cannot be read refuses the whole file, unlike the damaged bitmaps in the next
    // test, which only give warnings.
    QTest::newRow("a malformed BBX") << replaced(text, "BBX 5 6 0 -1", "BBX five") << "BBX";
}

void TestBdfFont::refusals() {
    QFETCH(QByteArray, file);
    QFETCH(QString, says);
    const FontImport result = read_bdf_font(bytes(file));
    QVERIFY(!result.font);
    QVERIFY2(result.refusal.contains(says), qPrintable(result.refusal));
}

void TestBdfFont::damaged_glyphs_are_warnings() {
    // The A loses its last three rows and its ENDCHAR; the file its ENDFONT.
    QByteArray text =
        replaced(small_latin2(), "F8\n88\n88\n88\nENDCHAR\nSTARTCHAR g", "F8\nSTARTCHAR g");
    text = replaced(text, "ENDFONT\n", "");
    // Z is not a hex digit. The pattern fits only the ő, since the Ű goes on with 88 after 48 and
    // 90.
    text = replaced(text, "48\n90\n00\n70", "48\n9Z\n00\n70");
    const FontImport result = read_bdf_font(bytes(text));
    QVERIFY(result.font);
    QCOMPARE(glyph_picture(*result.font, 33).mid(0, 4), SMALL_A.mid(0, 4));
    // The lost rows stay blank and the rows that were read keep their places. The g after it must
    // still be whole, so the reader has to pick up again at the next STARTCHAR.
    QCOMPARE(glyph_picture(*result.font, 33).mid(4, 3),
             (QStringList{"........", "........", "........"}));
    QCOMPARE(glyph_picture(*result.font, 71), SMALL_G);
    // Three kinds of damage, three warnings: the count is exact, so an additional message for the
    // same damage fails the test.
    QCOMPARE(result.warnings.size(), 3);
}

// Both sources of the character set are changed, the property and the end of the FONT name, since
// either one alone could still name ISO 8859-2.
void TestBdfFont::unknown_character_set_gives_ascii() {
    const QByteArray text =
        replaced(replaced(small_latin2(), "\"ISO8859\"", "\"FontSpecific\""), "-iso8859-2", "-x-y");
    const FontImport result = read_bdf_font(bytes(text));
    QVERIFY(result.font);
    QCOMPARE(glyph_picture(*result.font, 33), SMALL_A);
    // The file does have a glyph at code 245, but without a known character set that code cannot
    // be taken for ő.
    QVERIFY(result.missing.contains("ő"));
    QCOMPARE(result.warnings.size(), 1);
}

// The committed sample.bdf is this writer's output for the sample font.
void TestBdfFont::written_font_reads_back() {
    const FontData f = sample_font();
    const QByteArray file = write_bdf_font(f);
    const FontImport result = read_bdf_font(bytes(file));
    QVERIFY(result.font);
    QCOMPARE(*result.font, f);
    QVERIFY(result.missing.isEmpty() && result.warnings.isEmpty());
    // 337 is U+0151. The line breaks on both sides make the match cover the whole line, so a
    // longer number does not pass.
    QVERIFY(file.contains("\nENCODING 337\n")); // ő as its Unicode code point
    QVERIFY(file.contains("\nENCODING 732\n")); // the accent as U+02DC
    // Compares byte by byte, so a change to the writer's output or to the sample font also needs a
    // new sample.bdf.
    QCOMPARE(read_fixture(QStringLiteral("fonts/sample.bdf")), file);
}

void TestBdfFont::content_test_data() {
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<bool>("is_bdf");
    // The start of a file has to be enough to recognise it. SMALL_LATIN2 must stay at least 512
    // bytes long for first() to be valid.
    QTest::newRow("BDF") << small_latin2().first(512) << true;
    QTest::newRow("BDF with a byte order mark") << "\xEF\xBB\xBF" + small_latin2() << true;
    QTest::newRow("BDF in gzip") << gzip(small_latin2()) << true;
    // STARTFONT has to be a whole word: the same letters at the start of a longer word do not
    // count.
    QTest::newRow("a word that begins alike") << QByteArray("STARTFONTS are nice") << false;
    QTest::newRow("yaff") << QByteArray("name: x\n\nu+0041:\n    @@\n") << false;
}

void TestBdfFont::content_test() {
    QFETCH(QByteArray, head);
    QTEST(is_bdf_font(bytes(head)), "is_bdf");
}

// Runs without any application object, so the tests here cannot use anything that needs one, such
// as an event loop.
QTEST_APPLESS_MAIN(TestBdfFont)
#include "test_bdf_font.moc"
