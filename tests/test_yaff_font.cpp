// yaff fonts: every kind of label, global and per-glyph metrics, property
// values over several lines, the refusals and the writer.

#include "foreign_font_fixtures.h"
#include "formats/foreign/yaff_font.h"
#include "test_support.h"

#include <QTest>

using namespace tvc;
using namespace fixtures;

namespace {

// 5x8 rasters with the baseline above their last row; ő by its ISO 8859-2
// code, Ű as U plus a combining double acute, the up arrow as ↑ only, a dash
// raised by its own shift, and a tag-only glyph that stands for nothing.
const char* const SMALL = R"(# a hand-made test font
name: Small test
encoding: iso8859-2
shift-up: -1
notice:
    Made for the tests of the reader:
    a value over two lines.

u+0041:
0x41:
latin_a:
    .@@@.
    @...@
    @...@
    @@@@@
    @...@
    @...@
    @...@
    .....

g:
    .....
    .....
    .@@@@
    @...@
    @...@
    .@@@@
    ....@
    .@@@.

0xF5:
    .@..@
    @..@.
    .....
    .@@@.
    @...@
    @...@
    .@@@.
    .....

u+0055, u+030B:
    .@..@
    @..@.
    @...@
    @...@
    @...@
    @...@
    .@@@.
    .....

↑:
    ..@..
    .@@@.
    @.@.@
    ..@..
    ..@..
    ..@..
    ..@..
    .....

'-':
    @@@@

    shift-up: 3
    tracking: 1

' ':
    -

smiley:
    .@.@.
    .....
    @...@
    .@@@.
)";

// Each call makes a fresh copy, so a test can cut or change its text without touching what the
// other tests read.
QByteArray small() {
    return QByteArray(SMALL);
}

// The text comes by value and every occurrence of `from` is changed. `from` has to match SMALL to
// the letter: where nothing matches, the text comes back as it was and the case tests nothing new.
QByteArray replaced(QByteArray text, const QByteArray& from, const QByteArray& to) {
    return text.replace(from, to);
}

// The five columns of the raster sit at the left of the cell and three unlit columns fill it up to
// eight.
const QStringList SMALL_A{".###....", "#...#...", "#...#...", "#####...",
                          "#...#...", "#...#...", "#...#...", "........"};
const QStringList SMALL_O_DOUBLE_ACUTE{".#..#...", "#..#....", "........", ".###....",
                                       "#...#...", "#...#...", ".###....", "........"};
// The one-row dash lands in row 4. The baseline is row 6, and the font's shift of -1 and the
// glyph's own 3 add up to 2 rows above it: 6 - 2 = 4.
const QStringList RAISED_DASH{"........", "........", "........", "........",
                              "####....", "........", "........", "........"};

} // namespace

// Qt Test runs the private slots and feeds each one from the slot of the same name with _data
// added, so the two have to be renamed together.
class TestYaffFont : public QObject {
    Q_OBJECT
private slots:
    void labels_and_metrics_data();
    void labels_and_metrics();
    void baseline_from_the_capitals_when_not_given();
    void quoted_labels_data();
    void quoted_labels();
    void refusals_data();
    void refusals();
    void written_font_reads_back();
    void content_test_data();
    void content_test();
};

// All these variants say the same thing in another notation, so one set of expected pictures
// serves them all. A variant that alters the meaning does not belong here.
void TestYaffFont::labels_and_metrics_data() {
    QTest::addColumn<QByteArray>("file");
    const QByteArray text = small();
    QTest::newRow("as written") << text;
    QTest::newRow("CR LF line ends") << replaced(text, "\n", "\r\n");
    QTest::newRow("CR line ends and a byte order mark")
        << "\xEF\xBB\xBF" + replaced(text, "\n", "\r");
    // This changes the pixel rows, the lines of the notice and the dash's own properties together,
    // since all of them are indented by four spaces.
    QTest::newRow("tabs for the indent") << replaced(text, "\n    ", "\n\t");
    // Only the global line matches, because the dash has a shift of 3. Of the two numbers in the
    // offset, the second is the vertical one.
    QTest::newRow("the deprecated offset") << replaced(text, "shift-up: -1", "offset: 0 -1");
    // Descent counts downwards and shift-up upwards, so the same single row below the baseline
    // changes its sign.
    QTest::newRow("descent instead of shift-up") << replaced(text, "shift-up: -1", "descent: 1");
    QTest::newRow("keys in capitals with underscores")
        << replaced(text, "shift-up: -1", "Shift_Up: -1");
    QTest::newRow("gzip") << gzip(text);
}

// Slots of ASCII characters are the code less 32: A is 65 - 32 = 33, g is 103 - 32 = 71 and the
// dash is 45 - 32 = 13. The slots above 100 hold accented letters and icons.
void TestYaffFont::labels_and_metrics() {
    QFETCH(QByteArray, file);
    const FontImport result = read_yaff_font(bytes(file));
    QVERIFY2(result.font, qPrintable(result.refusal));
    const FontData& f = *result.font;
    QCOMPARE(glyph_picture(f, 33), SMALL_A);
    QCOMPARE(glyph_picture(f, 71)[7], QString(".###...."));  // g's descender in row 7
    QCOMPARE(glyph_picture(f, 101), SMALL_O_DOUBLE_ACUTE);   // ő by code 0xF5
    QCOMPARE(glyph_picture(f, 113)[0], QString(".#..#...")); // Ű composed
    QCOMPARE(glyph_picture(f, 115)[0], QString("..#.....")); // ▲ from ↑
    QCOMPARE(glyph_picture(f, 13), RAISED_DASH);
    QCOMPARE(result.stand_ins, QStringList{"▲ ← ↑"});
    // The space is given as a lone '-', a glyph without any pixels. It has no ink, yet it counts
    // as present.
    QVERIFY(!result.missing.contains("SPC"));
    // A capital does not supply its small letter: the file has Ű but not ű, so ű has to be
    // reported.
    QVERIFY(result.missing.contains("ű") && result.missing.contains("B"));
    QVERIFY(!result.missing.contains("Ű") && !result.missing.contains("ő"));
    // The smiley has only a tag that matches no slot. It has to be passed over without a warning.
    QVERIFY2(result.warnings.isEmpty(), qPrintable(result.warnings.join(", ")));
}

void TestYaffFont::baseline_from_the_capitals_when_not_given() {
    // Without any metric and with a shorter raster (no blank bottom row), the
    // A's last row becomes the baseline: row 6 of the cell.
    QByteArray text = replaced(small(), "shift-up: -1\n", "");
    // Taking the blank row off leaves A with seven rows, 0 to 6. The search text runs on to the
    // label of g so that it matches only at the end of A.
    text = replaced(text, "    @...@\n    .....\n\ng:", "    @...@\n\ng:");
    // Everything from g on goes, which leaves A as the only glyph: the others still have eight-row
    // rasters or a shift of their own. first() needs a found position, so the label has to stay in
    // SMALL.
    text = text.first(text.indexOf("\ng:\n"));
    const FontImport result = read_yaff_font(bytes(text));
    QVERIFY(result.font);
    QCOMPARE(glyph_picture(*result.font, 33), SMALL_A);
}

void TestYaffFont::quoted_labels_data() {
    QTest::addColumn<QByteArray>("label");
    QTest::addColumn<int>("slot"); // where the glyph lands; -1: nowhere
    // As monobit writes them: the quote characters themselves stay whole.
    QTest::newRow("the comma") << QByteArray("','") << 12;
    // Only the outer two quotes delimit; the middle one is the character, code 39, hence slot 39 -
    // 32 = 7.
    QTest::newRow("the apostrophe") << QByteArray("'''") << 7;
    QTest::newRow("the double quote") << QByteArray("'\"'") << 2;
    // The label line reads ':': in full, so the reader must not take the colon inside the quotes
    // for the end of the label.
    QTest::newRow("the colon") << QByteArray("':'") << 26;
    QTest::newRow("a letter") << QByteArray("'A'") << 33;
    // The two parts make one accented letter in slot 110. Were the accent dropped, the glyph would
    // land on the plain O at 79 - 32 = 47.
    QTest::newRow("a quoted letter and a combining accent") << QByteArray("'O', u+030B") << 110;
    QTest::newRow("an unclosed quote") << QByteArray("'A") << -1;
}

void TestYaffFont::quoted_labels() {
    QFETCH(QByteArray, label);
    QFETCH(int, slot);
    // The dash is a second, valid glyph, so the font is accepted even when the label under test
    // names nothing. None of its rows looks like the middle row @..@ that the search below relies
    // on.
    const QByteArray file = label + ":\n    @@@@\n    @..@\n    @@@@\n\n'-':\n    ....\n    @@@@\n";
    const FontImport result = read_yaff_font(bytes(file));
    QVERIFY2(result.font, qPrintable(result.refusal));
    // The list's contains() compares whole rows, so only the tested glyph can match. -1 stays when
    // it was placed nowhere, which is what the unclosed quote expects.
    int found = -1;
    for (int s = 0; s < GLYPH_COUNT; ++s)
        if (glyph_picture(*result.font, s).contains(QStringLiteral("#..#....")))
            found = s;
    QCOMPARE(found, slot);
}

// The second column is a part of the refusal message, so a case fails when the file is refused for
// another reason.
void TestYaffFont::refusals_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("says");
    QTest::newRow("no glyph at all")
        << QByteArray("name: nothing\nnotice:\n    text\n") << "nem yaff";
    QTest::newRow("a text file") << QByteArray("# Title\n\nSome prose.\n") << "nem yaff";
    QByteArray tall("u+0041:\n");
    for (int r = 0; r < 16; ++r)
        tall += "    @@@@@@@@\n";
    QTest::newRow("an 8x16 glyph") << tall << "8×16";
    QTest::newRow("a 9x1 glyph") << QByteArray("u+0041:\n    @@@@@@@@@\n") << "9×1";
    // A proportional font is refused with its own size, not its first glyph's.
    QByteArray narrow("'!':\n"), wide("'A':\n");
    // Both glyphs have 11 rows but are 1 and 8 columns wide. The message has to give the widest
    // size, 8×11, and not 1×11.
    for (int r = 0; r < 11; ++r) {
        narrow += "    @\n";
        wide += "    @@@@@@@@\n";
    }
    QTest::newRow("an 8x11 font whose first glyph is 1x11") << narrow + "\n" + wide << "8×11";
    const QByteArray grey("levels: 4\n\nu+0020:\n    -\n\nu+0041:\n    .12@\n    @21.\n");
    QTest::newRow("greyscale by its levels") << grey << "szürkeárnyalatos (4 árnyalat)";
    // Without the levels line the digits among the pixels are the only sign of grey, so no number
    // of shades is expected in the message.
    QTest::newRow("greyscale rows without the levels")
        << replaced(grey, "levels: 4\n", "") << "szürkeárnyalatos";
    // The first row alone would pass for plain ink, so looking at the first row of a glyph is not
    // enough.
    QTest::newRow("a greyscale row among ink rows")
        << QByteArray("u+0041:\n    .@@.\n    .12.\n") << "szürkeárnyalatos";
}

void TestYaffFont::refusals() {
    QFETCH(QByteArray, file);
    QFETCH(QString, says);
    const FontImport result = read_yaff_font(bytes(file));
    QVERIFY(!result.font);
    QVERIFY2(result.refusal.contains(says), qPrintable(result.refusal));
}

void TestYaffFont::written_font_reads_back() {
    const FontData f = sample_font();
    const QByteArray file = write_yaff_font(f);
    const FontImport result = read_yaff_font(bytes(file));
    QVERIFY(result.font);
    QCOMPARE(*result.font, f);
    // Nothing may be missing, so the writer has to put out every slot, blank ones included.
    QVERIFY(result.missing.isEmpty() && result.warnings.isEmpty());
    QVERIFY(file.contains("\nu+0151:\n")); // ő by its character
    QVERIFY(file.contains("\nu+02DC:\n")); // the accent apart from the ASCII tilde
    // The start of a file must be enough to recognise it, even where the cut falls in the middle
    // of a glyph.
    QVERIFY(is_yaff_font(bytes(file.first(512))));
}

void TestYaffFont::content_test_data() {
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<bool>("is_yaff");
    QTest::newRow("the hand-made font") << small() << true;
    QTest::newRow("in gzip") << gzip(small()) << true;
    QTest::newRow("a Markdown text")
        << QByteArray("# TVC\n\nA font: editor.\n\n    code:\n") << false;
    QTest::newRow("key and value lines only") << QByteArray("name: a\nsize: 8\n") << false;
    QTest::newRow("C source") << QByteArray("const char f[] = {\n    0x00,\n};\n") << false;
    // Pixel rows count only under a bare label; here the line above them is a key with a value.
    QTest::newRow("an indented row without a label") << QByteArray("name: a\n    @@..\n") << false;
    // The length is given because a plain literal would end at the zero byte, after 14 bytes. 16
    // takes in the written zero and the literal's own terminator.
    QTest::newRow("binary") << QByteArray("u+0041:\n    @@\0", 16) << false;
}

void TestYaffFont::content_test() {
    QFETCH(QByteArray, head);
    QTEST(is_yaff_font(bytes(head)), "is_yaff");
}

QTEST_APPLESS_MAIN(TestYaffFont)
#include "test_yaff_font.moc"
