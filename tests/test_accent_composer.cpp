// The accent composer's pure functions, by example: the squeeze, reading a
// mark off a designer's letter, the double acute, and whole letters.

#include "model/accent_composer.h"
#include "model/slot_tables.h"

#include <QStringList>
#include <QTest>

using namespace tvc;

// Glyph is a column type in the data tables below, and addColumn and QFETCH carry their values
// through Qt's metatype system.
Q_DECLARE_METATYPE(tvc::Glyph)

namespace {

// A glyph from eight rows of '#' and '.', top row first.
Glyph pic(const QStringList& rows) {
    // Starts with all pixels off, so a picture may leave out its lower rows: pic({"##...##."})
    // sets row 0 and leaves the rest blank.
    Glyph g{};
    for (int r = 0; r < rows.size() && r < GLYPH_ROWS; ++r)
        for (int c = 0; c < rows[r].size() && c < GLYPH_COLUMNS; ++c)
            set_glyph_pixel(g, c, r, rows[r][c] == QLatin1Char('#'));
    return g;
}

// The inverse of pic(), for failure messages. Each row begins with a line break, so that row 0
// stands below the "got:" or "wanted:" label and the columns line up.
QString picture(const Glyph& g) {
    QString out;
    for (int r = 0; r < GLYPH_ROWS; ++r) {
        out += QLatin1Char('\n');
        for (int c = 0; c < GLYPH_COLUMNS; ++c)
            out += glyph_pixel(g, c, r) ? QLatin1Char('#') : QLatin1Char('.');
    }
    return out;
}

// On a mismatch QVERIFY2 returns from the enclosing function, so use this directly in a test slot,
// not in a helper that goes on to other checks. Both arguments appear twice in the expansion: pass
// expressions without side effects.
#define COMPARE_GLYPHS(actual, expected)                                                           \
    QVERIFY2(                                                                                      \
        (actual) == (expected),                                                                    \
        qPrintable(QStringLiteral("got:%1\nwanted:%2").arg(picture(actual), picture(expected))))

// VGA-style letters, two-pixel stems, baseline on row 6.
const Glyph kU = pic({"##...##.", "##...##.", "##...##.", "##...##.", "##...##.", "##...##.",
                      ".#####..", "........"});
// The row above the crossbar looks like the legs, but only the three rows below the bar repeat one
// another. The squeeze test relies on that difference.
const Glyph kA = pic({"..###...", ".##.##..", "##...##.", "#######.", "##...##.", "##...##.",
                      "##...##.", "........"});
// No two neighbouring rows are equal, yet rows 2 and 4 differ from the middle bar in column 3
// alone.
const Glyph kE = pic({"#######.", ".##...#.", ".##.#...", ".####...", ".##.#...", ".##...#.",
                      "#######.", "........"});
// Starts at row 2, so a two-row mark fits above it without any squeezing.
const Glyph kSmallO = pic({"........", "........", ".#####..", "##...##.", "##...##.", "##...##.",
                           ".#####..", "........"});
// Stems in columns 0-1 and 4-5, one column narrower than the o, whose right side is in columns
// 5-6.
const Glyph kSmallU = pic({"........", "........", "##..##..", "##..##..", "##..##..", "##..##..",
                           ".###.##.", "........"});
// The dot is in row 0 and the body starts at row 2. An accent has to replace the dot, not join it.
const Glyph kSmallI = pic({"...##...", "........", "..###...", "...##...", "...##...", "...##...",
                           "..####..", "........"});
const Glyph kAcute = pic({"....##..", "...##...", "........", "........", "........", "........",
                          "........", "........"});

// Slots that are not listed stay blank, and a blank slot is what the composer takes as a missing
// letter, so each test lists exactly what its font has.
FontData font_with(std::initializer_list<std::pair<int, Glyph>> glyphs) {
    FontData font{};
    for (const auto& [slot, g] : glyphs)
        set_glyph_at(font, slot, g);
    return font;
}

// A base letter's slot is its ASCII code less 32: o is 111, hence 79, and U is 85, hence 53.
constexpr int SLOT_O = 79, SLOT_U = 85, SLOT_I = 73, SLOT_CAP_U = 53;
// The small accented letters run á é í ó ö ő ú ü ű from slot 96, and the capitals follow in the
// same order nine slots later: ú is 102, Ú is 111.
constexpr int SLOT_O_ACUTE = 99, SLOT_O_DIAERESIS = 100, SLOT_O_DOUBLE = 101;
constexpr int SLOT_I_ACUTE = 98, SLOT_U_DOUBLE = 104, SLOT_CAP_U_ACUTE = 111;
constexpr int SLOT_CAP_U_DOUBLE = 113;

} // namespace

class TestAccentComposer : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void squeeze_data();
    void squeeze();
    void reading_a_mark_data();
    void reading_a_mark();
    void double_acute_data();
    void double_acute();
    void letters_from_the_fonts_marks_data();
    void letters_from_the_fonts_marks();
    void built_in_marks_follow_the_letter();
    void nothing_to_compose_data();
    void nothing_to_compose();
    void only_blank_letters_are_composed();
    void any_font_is_safe();
};

// The column "top" is the first row the squeezed letter may use. The lowest row stays where it is,
// so rows have to be taken out of the letter's middle.
void TestAccentComposer::squeeze_data() {
    QTest::addColumn<Glyph>("letter");
    QTest::addColumn<int>("top");
    QTest::addColumn<Glyph>("expected");
    // The U fills rows 0 to 6. With top 2 only five rows are left, so two of its six equal side
    // rows go and the curved foot stays in row 6.
    QTest::newRow("U gives two rows of its straight sides")
        << kU << 2
        << pic({"........", "........", "##...##.", "##...##.", "##...##.", "##...##.", ".#####..",
                "........"});
    QTest::newRow("A keeps its apex and crossbar, gives a row of its legs")
        << kA << 1
        << pic({"........", "..###...", ".##.##..", "##...##.", "#######.", "##...##.", "##...##.",
                "........"});
    // Seven rows have to become five. Rows 2 and 4, each one pixel away from the middle bar, are
    // dropped, and the bar itself stays.
    QTest::newRow("E has no repeated row: the rows that differ by one pixel from the bar go")
        << kE << 2
        << pic({"........", "........", "#######.", ".##...#.", ".####...", ".##...#.", "#######.",
                "........"});
    QTest::newRow("a letter already low enough is left alone") << kSmallO << 2 << kSmallO;
    // The o ends in row 6, so top 5 would leave it two rows. The minimum of three wins, and the
    // result starts at row 4, above the requested top.
    QTest::newRow("three rows at least") << kSmallO << 5
                                         << pic({"........", "........", "........", "........",
                                                 ".#####..", "##...##.", ".#####..", "........"});
}

void TestAccentComposer::squeeze() {
    QFETCH(Glyph, letter);
    QFETCH(int, top);
    QFETCH(Glyph, expected);
    COMPARE_GLYPHS(squeezed_to(letter, top), expected);
}

// The "gap" column counts the blank rows between the mark's lowest row and the letter. The mark's
// pixels are expected where they stood in the cell, not moved to row 0.
void TestAccentComposer::reading_a_mark_data() {
    QTest::addColumn<Glyph>("accented");
    QTest::addColumn<Glyph>("base");
    QTest::addColumn<bool>("found");
    QTest::addColumn<Glyph>("mark");
    QTest::addColumn<int>("gap");
    QTest::newRow("acute apart from the letter")
        << pic({"....##..", "...##...", ".#####..", "##...##.", "##...##.", "##...##.", ".#####..",
                "........"})
        << kSmallO << true << kAcute << 0;
    QTest::newRow("diaeresis with a blank row under it")
        << pic({"##...##.", "........", ".#####..", "##...##.", "##...##.", "##...##.", ".#####..",
                "........"})
        << kSmallO << true
        << pic({"##...##.", "........", "........", "........", "........", "........", "........",
                "........"})
        << 1;
    // No blank row divides mark from letter here. The base U has seven rows and the accented one
    // shows five of them, in rows 2 to 6, which leaves rows 0 and 1 as the mark.
    QTest::newRow("acute touching a squeezed U: the U's rows tell it apart")
        << pic({"...##...", "..##....", "##...##.", "##...##.", "##...##.", "##...##.", ".#####..",
                "........"})
        << kU << true
        << pic({"...##...", "..##....", "........", "........", "........", "........", "........",
                "........"})
        << 0;
    QTest::newRow("a box-drawing piece is no mark")
        << pic({"...##...", "...##...", "...##...", "...#####", "...#####", "...##...", "...##...",
                "...##..."})
        << kSmallO << false << Glyph{} << 0;
    QTest::newRow("blank") << Glyph{} << kSmallO << false << Glyph{} << 0;
}

void TestAccentComposer::reading_a_mark() {
    QFETCH(Glyph, accented);
    QFETCH(Glyph, base);
    QFETCH(bool, found);
    const std::optional<AccentShape> shape = accent_of(accented, base);
    QCOMPARE(shape.has_value(), found);
    // Rows without a mark carry only placeholders in "mark" and "gap". Past this point the shape
    // is known to exist, since the QCOMPARE above returns on a mismatch.
    if (!found)
        return;
    QFETCH(Glyph, mark);
    QFETCH(int, gap);
    COMPARE_GLYPHS(shape->pixels, mark);
    QCOMPARE(shape->gap, gap);
}

void TestAccentComposer::double_acute_data() {
    QTest::addColumn<Glyph>("acute");     // blank: the font has none
    QTest::addColumn<Glyph>("diaeresis"); // blank: the font has none
    QTest::addColumn<Glyph>("expected");  // blank: no double acute
    const Glyph dots = pic({"##...##."});
    // This is kAcute drawn twice, four columns apart: its top pixels in columns 4-5 move to 1-2
    // and 5-6, its lower ones in 3-4 to 0-1 and 4-5.
    const Glyph two_strokes = pic({".##..##.", "##..##.."});
    QTest::newRow("two acutes, at the height of both marks") << kAcute << dots << two_strokes;
    QTest::newRow("two acutes") << kAcute << Glyph{} << two_strokes;
    // The dots become two rows high, with the upper row one column to the right: columns 0-1 and
    // 5-6 below, 1-2 and 6-7 above.
    QTest::newRow("slanted dots") << Glyph{} << dots << pic({".##...##", "##...##."});
    // The IBM VGA acute is one flat row: the dots of ö lean instead.
    QTest::newRow("a flat acute lends no slant")
        << pic({"...###.."}) << pic({"........", "##..##.."}) << pic({".##..##.", "##..##.."});
    // The right dot already fills columns 6-7. Leaning it by one column would need column 8,
    // outside the cell, so no double acute is expected.
    QTest::newRow("dots at the cell's edge cannot lean")
        << pic({"...###.."}) << pic({"##....##"}) << Glyph{};
    QTest::newRow("neither") << Glyph{} << Glyph{} << Glyph{};
}

void TestAccentComposer::double_acute() {
    QFETCH(Glyph, acute);
    QFETCH(Glyph, diaeresis);
    QFETCH(Glyph, expected);
    // A blank glyph in the table stands for a mark the font does not have, so it is turned into an
    // empty optional before the call.
    const auto mark = [](const Glyph& g, int gap) {
        return is_blank(g) ? std::nullopt : std::optional(AccentShape{g, gap, 6});
    };
    const std::optional<AccentShape> shape = double_acute_from(mark(acute, 0), mark(diaeresis, 1));
    QCOMPARE(shape.has_value(), !is_blank(expected));
    // When both sides are empty there are no pixels to compare. The QCOMPARE above has already
    // checked that a shape is present exactly when one is wanted.
    if (shape)
        COMPARE_GLYPHS(shape->pixels, expected);
}

void TestAccentComposer::letters_from_the_fonts_marks_data() {
    QTest::addColumn<FontData>("font");
    QTest::addColumn<int>("slot");
    QTest::addColumn<Glyph>("expected");
    const FontData font =
        font_with({{SLOT_O, kSmallO},
                   {SLOT_U, kSmallU},
                   {SLOT_I, kSmallI},
                   {SLOT_CAP_U, kU},
                   {SLOT_O_ACUTE, pic({"....##..", "...##...", ".#####..", "##...##.", "##...##.",
                                       "##...##.", ".#####..", "........"})},
                   {SLOT_O_DIAERESIS, pic({"##...##.", "........", ".#####..", "##...##.",
                                           "##...##.", "##...##.", ".#####..", "........"})},
                   {SLOT_CAP_U_ACUTE, pic({"...##...", "..##....", "##...##.", "##...##.",
                                           "##...##.", "##...##.", ".#####..", "........"})}});
    // The font has ó, ö and Ú but no ú or ü, so the cases below also show marks being lent from
    // one letter to another.
    QTest::newRow("ő: the strokes of ó over the o")
        << font << SLOT_O_DOUBLE
        << pic({".##..##.", "##..##..", ".#####..", "##...##.", "##...##.", "##...##.", ".#####..",
                "........"});
    // The lower ends of the strokes, in columns 0-1 and 4-5, stand exactly over the stems of this
    // u.
    QTest::newRow("ű: the mark moves onto the narrower u")
        << font << SLOT_U_DOUBLE
        << pic({".##..##.", "##..##..", "##..##..", "##..##..", "##..##..", "##..##..", ".###.##.",
                "........"});
    QTest::newRow("í: the acute takes the place of the dot")
        << font << SLOT_I_ACUTE
        << pic({"....##..", "...##...", "..###...", "...##...", "...##...", "...##...", "..####..",
                "........"});
    // The U starts in row 0 and has no room for a mark. It gives up two side rows and then fills
    // rows 2 to 6, under the two-row strokes.
    QTest::newRow("Ű: the U squeezed under the strokes of Ú, baseline kept")
        << font << SLOT_CAP_U_DOUBLE
        << pic({".##..##.", "##..##..", "##...##.", "##...##.", "##...##.", "##...##.", ".#####..",
                "........"});
}

void TestAccentComposer::letters_from_the_fonts_marks() {
    QFETCH(FontData, font);
    QFETCH(int, slot);
    QFETCH(Glyph, expected);
    const std::optional<Glyph> g = composed_letter(font, slot);
    // Must come before the dereference: QVERIFY returns from the test when no letter was composed.
    QVERIFY(g);
    COMPARE_GLYPHS(*g, expected);
}

// With no accented letter to lend a mark, the marks are drawn to the
// letter's stems: the dots of ü stand over the u's two stems.
void TestAccentComposer::built_in_marks_follow_the_letter() {
    const FontData font = font_with({{SLOT_U, kSmallU}, {SLOT_CAP_U, kU}});
    // Slot 103 is ü. Its dots stand in columns 0-1 and 4-5, like the stems, with a blank row
    // between them and the letter.
    COMPARE_GLYPHS(*composed_letter(font, 103),
                   pic({"##..##..", "........", "##..##..", "##..##..", "##..##..", "##..##..",
                        ".###.##.", "........"}));
    // Slot 112 is Ü. Its dots move out to columns 5-6 with the wider stems, and the U is squeezed
    // to start at row 2, which keeps row 1 blank.
    COMPARE_GLYPHS(*composed_letter(font, 112),
                   pic({"##...##.", "........", "##...##.", "##...##.", "##...##.", "##...##.",
                        ".#####..", "........"}));
}

void TestAccentComposer::nothing_to_compose_data() {
    QTest::addColumn<int>("slot");
    QTest::newRow("a slot that is no accented letter") << SLOT_O;
    QTest::newRow("an icon") << int(SLOT_HEART);
    // The font in this test holds an o and nothing else, so ű has no u to be built on.
    QTest::newRow("a blank base letter") << SLOT_U_DOUBLE;
}

void TestAccentComposer::nothing_to_compose() {
    QFETCH(int, slot);
    QVERIFY(!composed_letter(font_with({{SLOT_O, kSmallO}}), slot));
}

void TestAccentComposer::only_blank_letters_are_composed() {
    FontData font = font_with({{SLOT_O, kSmallO}, {SLOT_U, kSmallU}, {SLOT_HEART, kAcute}});
    const Glyph designed_o_acute = pic({"...##...", "..##....", ".#####..", "##...##.", "##...##.",
                                        "##...##.", ".#####..", "........"});
    set_glyph_at(font, SLOT_O_ACUTE, designed_o_acute);
    const ComposedFont composed = composed_blank_letters(font);
    // These are ö ő ú ü ű. Slot 99 is missing because ó is already drawn, the others because their
    // base letters are blank in this font. The comparison also fixes the ascending order.
    const std::vector<int> expected = {100, 101, 102, 103, 104};
    QCOMPARE(composed.composed, expected);
    for (int slot = 0; slot < GLYPH_COUNT; ++slot)
        if (std::find(expected.begin(), expected.end(), slot) == expected.end())
            QCOMPARE(glyph_at(composed.font, slot), glyph_at(font, slot));
    // A complete font comes back unchanged.
    const ComposedFont again = composed_blank_letters(composed.font);
    // The second pass finds nothing to do: the accented slots that are still blank are those whose
    // base letter is blank too.
    QVERIFY(again.composed.empty());
    QVERIFY(again.font == composed.font);
}

// Fonts of random glyphs (full rows, single pixels, noise) as letters and as
// lenders of marks: composing never reaches outside the blank accented slots.
void TestAccentComposer::any_font_is_safe() {
    // A fixed seed gives the same 300 fonts in each run, so a failure can be repeated.
    std::uint32_t seed = 12345;
    const auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        // Takes the top byte, because the low bits of such a generator repeat after short periods.
        return static_cast<std::uint8_t>(seed >> 24);
    };
    for (int round = 0; round < 300; ++round) {
        FontData font{};
        for (auto& b : font) {
            const std::uint8_t kind = next() % 4;
            // About a quarter of the rows are empty, a quarter full, and the rest take a fresh
            // random byte.
            b = kind == 0 ? 0 : kind == 1 ? 0xFF : next();
        }
        // Random rows hardly ever leave a whole glyph blank. Clearing about half of the accented
        // slots gives the composer letters to fill, while the others stay as lenders.
        for (int slot = ACCENTED_SLOTS.first; slot <= ACCENTED_SLOTS.last; ++slot)
            if (next() % 2)
                set_glyph_at(font, slot, Glyph{});
        const ComposedFont composed = composed_blank_letters(font);
        for (int slot = 0; slot < GLYPH_COUNT; ++slot)
            if (std::find(composed.composed.begin(), composed.composed.end(), slot) ==
                composed.composed.end())
                QCOMPARE(glyph_at(composed.font, slot), glyph_at(font, slot));
        // The other half of the check: each slot reported as composed must have been blank before,
        // so no drawn letter was overwritten.
        for (int slot : composed.composed)
            QVERIFY(is_blank(glyph_at(font, slot)));
    }
}

// Runs with a QCoreApplication, so the test needs no display.
QTEST_GUILESS_MAIN(TestAccentComposer)
#include "test_accent_composer.moc"
