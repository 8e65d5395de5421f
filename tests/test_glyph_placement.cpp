// Placing the glyphs of a foreign font into the TVC slots: by character with
// stand-ins and the missing ones named, as a PC ROM font without characters,
// small glyphs on the shipped fonts' baseline, large ones refused.

#include "formats/placement/glyph_placement.h"
#include "formats/tvc/converters.h"
#include "model/slot_tables.h"

#include <QTest>

#include <vector>

using namespace tvc;

namespace {

// A full 8x8 glyph that shows which character it is.
SourceGlyph cell_glyph(std::vector<char32_t> characters, std::uint8_t mark) {
    SourceGlyph g;
    g.width = g.height = 8;
    // With 8 rows from one below the baseline, the glyph spans heights 6 down to -1. The baseline
    // is then already on row 6 of the cell, so placing does not shift the glyph and its bytes can
    // be compared as they are.
    g.bottom = -1;
    // The same byte in each row, so reading one row is enough to tell which glyph landed in a
    // slot.
    g.rows.fill(mark);
    g.characters = std::move(characters);
    return g;
}

// A font with every slot's own character but those in `without`, the glyph
// of slot s marked with s + 1.
SourceFont every_character_but(const std::vector<int>& without) {
    SourceFont font;
    for (int slot = 0; slot < GLYPH_COUNT; ++slot) {
        if (std::find(without.begin(), without.end(), slot) != without.end())
            continue;
        // Slot 127 is the accent tilde, which is given by its code point here. The other slots use
        // the first code point of their name.
        const char32_t c = slot == 127 ? U'\u02DC' : SLOT_NAMES[slot].toUcs4().front();
        // Marks start at 1, so a mark of 0 read back from the placed font can only mean that
        // nothing was put into the slot.
        font.glyphs.push_back(cell_glyph({c}, static_cast<std::uint8_t>(slot + 1)));
    }
    return font;
}

// Reads the slot's first row only. That identifies glyphs made by cell_glyph, whose rows are
// alike, and gives 0 for a blank slot.
std::uint8_t mark_of(const FontData& font, int slot) {
    return font[slot * GLYPH_BYTES];
}

// The glyph as 8 strings of '#' and '.', for readable comparisons.
QStringList picture(const Glyph& g) {
    QStringList rows;
    for (int r = 0; r < GLYPH_ROWS; ++r) {
        QString row;
        // glyph_pixel takes the column first, then the row. Column 0 is the leftmost character of
        // the string, so 0x70 reads ".###....".
        for (int c = 0; c < GLYPH_COLUMNS; ++c)
            row += glyph_pixel(g, c, r) ? u'#' : u'.';
        rows << row;
    }
    return rows;
}

} // namespace

// QtTest runs each private slot as a test. A slot whose name ends in _data fills the table for the
// test of the same name, which then runs once per row.
class TestGlyphPlacement : public QObject {
    Q_OBJECT
private slots:
    void every_slot_takes_its_own_character();
    void missing_and_stand_ins_data();
    void missing_and_stand_ins();
    void sequences_compose_to_letters();
    void small_glyphs_stand_like_tvc_letters_data();
    void small_glyphs_stand_like_tvc_letters();
    void larger_fonts_are_refused_data();
    void larger_fonts_are_refused();
    void without_characters_data();
    void without_characters();
};

void TestGlyphPlacement::every_slot_takes_its_own_character() {
    SourceFont font = every_character_but({});
    std::reverse(font.glyphs.begin(), font.glyphs.end()); // order in the font does not matter
    // The ASCII tilde is in the font too: the accent slot still takes U+02DC.
    const FontImport result = place_source_font(font);
    QVERIFY(result.refusal.isEmpty());
    QVERIFY(result.font);
    for (int slot = 0; slot < GLYPH_COUNT; ++slot)
        QCOMPARE(mark_of(*result.font, slot), slot + 1);
    QVERIFY(result.missing.isEmpty());
    QVERIFY(result.stand_ins.isEmpty());
}

// Each row takes some characters out of a complete font, adds glyphs of its own, and gives the two
// report lists expected along with the mark expected in one slot. A mark of 0 means that the slot
// stays blank.
void TestGlyphPlacement::missing_and_stand_ins_data() {
    QTest::addColumn<std::vector<int>>("without");
    QTest::addColumn<std::vector<SourceGlyph>>("extra");
    QTest::addColumn<QStringList>("missing");
    QTest::addColumn<QStringList>("stand_ins");
    QTest::addColumn<int>("slot");
    QTest::addColumn<int>("mark");

    QTest::newRow("the double acute letters missing, named in slot order")
        << std::vector<int>{101, 104, 110, 113} << std::vector<SourceGlyph>{}
        << QStringList{"ő", "ű", "Ő", "Ű"} << QStringList{} << 101 << 0;
    QTest::newRow("the arrow up from its relative")
        << std::vector<int>{115} << std::vector<SourceGlyph>{cell_glyph({U'\u2191'}, 200)}
        << QStringList{} << QStringList{"▲ ← ↑"} << 115 << 200;
    QTest::newRow("the full block from the black square")
        << std::vector<int>{121} << std::vector<SourceGlyph>{cell_glyph({U'\u25A0'}, 201)}
        << QStringList{} << QStringList{"█ ← ■"} << 121 << 201;
    // The ← glyph comes first in the font, yet ◀ with mark 203 is taken: the order of the
    // relatives decides, not the order of the glyphs.
    QTest::newRow("the closest relative first: ◀ before ←")
        << std::vector<int>{117}
        << std::vector<SourceGlyph>{cell_glyph({U'\u2190'}, 202), cell_glyph({U'\u25C0'}, 203)}
        << QStringList{} << QStringList{"◄ ← ◀"} << 117 << 203;
    // Slot 115 keeps its own mark, 115 + 1 = 116, and the unused ↑ is not reported.
    QTest::newRow("the own character beats a relative")
        << std::vector<int>{} << std::vector<SourceGlyph>{cell_glyph({U'\u2191'}, 204)}
        << QStringList{} << QStringList{} << 115 << 116;
    QTest::newRow("the ASCII tilde fills the accent slot as its own")
        << std::vector<int>{127} << std::vector<SourceGlyph>{} << QStringList{} << QStringList{}
        << 127 << 95;
    QTest::newRow("a missing DEL is not reported, a missing space is")
        << std::vector<int>{0, 95} << std::vector<SourceGlyph>{} << QStringList{"SPC"}
        << QStringList{} << 95 << 0;
    // Some console fonts map ☐ to the full stop's glyph (slot 14, mark 15).
    QTest::newRow("a relative showing another slot's glyph does not stand in")
        << std::vector<int>{126} << std::vector<SourceGlyph>{cell_glyph({U'\u2610'}, 15)}
        << QStringList{"▢"} << QStringList{} << 126 << 0;
    // □ is the closer relative but carries mark 15, the glyph of slot 14, so it is passed over for
    // ☐ with 206. The glyph's pixels rule a relative out here, not its character.
    QTest::newRow("then the next relative stands in")
        << std::vector<int>{126}
        << std::vector<SourceGlyph>{cell_glyph({U'\u25A1'}, 15), cell_glyph({U'\u2610'}, 206)}
        << QStringList{} << QStringList{"▢ ← ☐"} << 126 << 206;
    // The extra A comes after the font's own, so slot 33 keeps mark 33 + 1 = 34.
    QTest::newRow("the first glyph of a character wins")
        << std::vector<int>{} << std::vector<SourceGlyph>{cell_glyph({U'A'}, 205)} << QStringList{}
        << QStringList{} << 33 << 34;
}

void TestGlyphPlacement::missing_and_stand_ins() {
    QFETCH(std::vector<int>, without);
    QFETCH(std::vector<SourceGlyph>, extra);
    SourceFont font = every_character_but(without);
    // The extras go to the end, behind the complete font's glyphs. The row about two glyphs of one
    // character depends on this order.
    font.glyphs.insert(font.glyphs.end(), extra.begin(), extra.end());
    const FontImport result = place_source_font(font);
    QVERIFY(result.font);
    QTEST(result.missing, "missing");
    QTEST(result.stand_ins, "stand_ins");
    QFETCH(int, slot);
    // QTEST fetches the expected value with the type of the actual one, so the byte must become an
    // int to match the "mark" column.
    QTEST(static_cast<int>(mark_of(*result.font, slot)), "mark");
}

void TestGlyphPlacement::sequences_compose_to_letters() {
    SourceFont font = every_character_but({101, 110});
    // No character of its own, only a composed one: this stands for a glyph the font reaches
    // through a letter and a combining mark.
    SourceGlyph small = cell_glyph({}, 150);
    small.composed = {U'\u0151'}; // o + combining double acute
    SourceGlyph capital = cell_glyph({}, 151);
    capital.composed = {U'\u0150'};
    SourceGlyph other_a = cell_glyph({}, 152);
    other_a.composed = {U'A'}; // a composed A never beats the glyph that is A
    // Inserted at the front, so the composed A comes before the real one. Slot 33 still showing 34
    // proves that the kind of match counts before the order.
    font.glyphs.insert(font.glyphs.begin(), {small, capital, other_a});
    const FontImport result = place_source_font(font);
    QVERIFY(result.font);
    QCOMPARE(mark_of(*result.font, 101), 150);
    QCOMPARE(mark_of(*result.font, 110), 151);
    QCOMPARE(mark_of(*result.font, 33), 34);
    QVERIFY(result.missing.isEmpty());

    QCOMPARE(composed_character({U'o', U'\u030B'}), std::optional<char32_t>(U'\u0151'));
    QCOMPARE(composed_character({U'U', U'\u0308'}), std::optional<char32_t>(U'\u00DC'));
    // Unicode has no single character for x with a double acute, so there is nothing to compose
    // and the result is empty.
    QCOMPARE(composed_character({U'x', U'\u030B'}), std::nullopt);
}

void TestGlyphPlacement::small_glyphs_stand_like_tvc_letters_data() {
    QTest::addColumn<std::vector<SourceGlyph>>("glyphs");
    QTest::addColumn<bool>("baseline_known");
    QTest::addColumn<QStringList>("a_in_cell");

    // A 5x7 A on the baseline, with a 5x8 font box from 'g' (one row below).
    SourceGlyph a;
    // With bottom 0 and 7 rows, the A covers heights 6 to 0 and stands exactly on the baseline.
    a.width = 5, a.height = 7, a.left = 0, a.bottom = 0;
    a.rows = {0x70, 0x88, 0x88, 0xF8, 0x88, 0x88, 0x88, 0};
    a.characters = {U'A'};
    SourceGlyph g = a;
    g.characters = {U'g'};
    // Two rows from height -1 add a row below the baseline without making the font taller at the
    // top. The common box becomes 8 rows, heights 6 to -1, which fills the cell with the baseline
    // on row 6.
    g.height = 2, g.bottom = -1, g.rows = {0x80, 0x80};
    QTest::newRow("5x7 with a descent of 1: rows 0..6, columns 0..4")
        << std::vector<SourceGlyph>{a, g} << true
        << QStringList{".###....", "#...#...", "#...#...", "#####...",
                       "#...#...", "#...#...", "#...#...", "........"};

    // The A starts at column 2 and the box at 1, so it moves to 2 - 1 = 1 and its top row 0x70
    // shows as "..###...". Bearings are taken relative to the whole font, which keeps the glyphs
    // aligned with each other.
    SourceGlyph shifted = a;
    shifted.left = 2; // the font's box starts at 1 (from 'g'): one column from the left
    SourceGlyph g_left = g;
    g_left.left = 1;
    QTest::newRow("left side bearings: the font's left edge on column 0")
        << std::vector<SourceGlyph>{shifted, g_left} << true
        << QStringList{"..###...", ".#...#..", ".#...#..", ".#####..",
                       ".#...#..", ".#...#..", ".#...#..", "........"};

    // Heights 4 to 0 with the baseline on row 6 put the top of the letter on row 6 - 4 = 2.
    SourceGlyph low = a;
    low.height = 5, low.rows = {0x70, 0x88, 0xF8, 0x88, 0x88};
    QTest::newRow("a 5x5 font without descent: its baseline on row 6")
        << std::vector<SourceGlyph>{low} << true
        << QStringList{"........", "........", ".###....", "#...#...",
                       "#####...", "#...#...", "#...#...", "........"};

    // Heights 5 to -2 would need a row 8 if the baseline stood on row 6. The cell ends at row 7,
    // so the glyph starts at row 0 and its baseline is on row 5.
    SourceGlyph deep = a;
    deep.height = 8, deep.bottom = -2;
    deep.rows = {0x70, 0x88, 0x88, 0xF8, 0x88, 0x88, 0, 0};
    QTest::newRow("8 rows with a descent of 2: cannot move, stays whole")
        << std::vector<SourceGlyph>{deep} << true
        << QStringList{".###....", "#...#...", "#...#...", "#####...",
                       "#...#...", "#...#...", "........", "........"};

    // The last of the six rows is blank and the A's lowest inked row is the fifth. That one goes
    // to row 6, so the letter starts on row 2; counting from bottom 0 instead would leave it one
    // row higher.
    SourceGlyph raster = a;
    raster.height = 6, raster.bottom = 0;
    raster.rows = {0x70, 0x88, 0xF8, 0x88, 0x88, 0};
    QTest::newRow("no baseline given: the capitals' lowest row is taken")
        << std::vector<SourceGlyph>{raster} << false
        << QStringList{"........", "........", ".###....", "#...#...",
                       "#####...", "#...#...", "#...#...", "........"};
}

void TestGlyphPlacement::small_glyphs_stand_like_tvc_letters() {
    QFETCH(std::vector<SourceGlyph>, glyphs);
    QFETCH(bool, baseline_known);
    SourceFont font;
    font.glyphs = glyphs;
    font.baseline_known = baseline_known;
    const FontImport result = place_source_font(font);
    // On failure the refusal text is printed, which tells which size the font was measured at.
    QVERIFY2(result.font, qPrintable(result.refusal));
    QTEST(picture(glyph_at(*result.font, 33)), "a_in_cell");
}

void TestGlyphPlacement::larger_fonts_are_refused_data() {
    QTest::addColumn<std::vector<SourceGlyph>>("glyphs");
    QTest::addColumn<QString>("size");
    // The A covers heights 7 to 0 and the g covers 3 to -4, together 12 rows. Each would fit the
    // cell alone, but the limit is on the box common to the font's glyphs.
    SourceGlyph tall = cell_glyph({U'A'}, 1);
    tall.bottom = 0; // with a glyph reaching 4 rows below the baseline: 12 rows
    SourceGlyph deep = cell_glyph({U'g'}, 1);
    deep.bottom = -4;
    QTest::newRow("two 8x8 glyphs 12 rows apart")
        << std::vector<SourceGlyph>{tall, deep} << QString("8×12");
    // Columns 0 to 7 and 1 to 8 make a box 9 wide, while both glyphs share the same 8 rows.
    SourceGlyph right = cell_glyph({U'B'}, 1);
    right.left = 1;
    QTest::newRow("a glyph one column further right")
        << std::vector<SourceGlyph>{cell_glyph({U'A'}, 1), right} << QString("9×8");
}

void TestGlyphPlacement::larger_fonts_are_refused() {
    QFETCH(std::vector<SourceGlyph>, glyphs);
    QFETCH(QString, size);
    SourceFont font;
    font.glyphs = glyphs;
    const FontImport result = place_source_font(font);
    QVERIFY(!result.font);
    QVERIFY2(result.refusal.contains(size), qPrintable(result.refusal));
    // Width comes first in the arguments and in the text, joined by the multiplication sign and
    // not the letter x.
    QCOMPARE(oversize_refusal(8, 16).contains(u"8×16"), true);
}

void TestGlyphPlacement::without_characters_data() {
    QTest::addColumn<int>("glyph_count");
    QTest::addColumn<QString>("code_page"); // as the file names it; empty: untold
    QTest::addRow("256 glyphs named CP852: the PC ROM order") << 256 << "cp852";
    QTest::addRow("256 glyphs of an untold code page: the PC ROM order") << 256 << "";
    QTest::addRow("128 glyphs of an untold code page: ASCII only") << 128 << "";
    QTest::addRow("256 glyphs of ISO 8859-2: by character") << 256 << "iso8859-2";
}

void TestGlyphPlacement::without_characters() {
    QFETCH(int, glyph_count);
    QFETCH(QString, code_page);
    SourceFont font;
    font.codes.page = code_page_named(code_page);
    std::vector<std::uint8_t> rom(static_cast<std::size_t>(glyph_count) * 8);
    for (int code = 0; code < glyph_count; ++code) {
        SourceGlyph g = cell_glyph({}, static_cast<std::uint8_t>(code));
        // The complement in the second row keeps code 0 from being a blank glyph: its rows are
        // 0x00, 0xFF, 0x00 and so on.
        g.rows[1] = static_cast<std::uint8_t>(~code);
        g.code = static_cast<std::uint32_t>(code);
        // The same bytes are laid out as a plain ROM in code order, so the imported font can be
        // compared with what convert_pf_data makes of that ROM.
        std::copy(g.rows.begin(), g.rows.end(), rom.begin() + code * 8);
        font.glyphs.push_back(g);
    }
    const FontImport result = place_source_font(font);
    QVERIFY(result.font);
    // The first row holds the code, so slot 33 must show 0x41 whichever way the codes were read.
    QCOMPARE(glyph_at(*result.font, 33)[0], 'A');
    if (code_page == "iso8859-2") {
        QCOMPARE(glyph_at(*result.font, 101)[0], 0xF5); // ő
        QCOMPARE(glyph_at(*result.font, 113)[0], 0xDB); // Ű
        QVERIFY(!result.missing.contains("ő"));
        QCOMPARE(result.code_page.origin, CodePageOrigin::Named);
    } else if (glyph_count == 256) {
        // A whole-font comparison: the glyph import and the ROM conversion must agree in each
        // slot, including those left blank.
        QCOMPARE(*result.font, convert_pf_data(rom));
        QCOMPARE(result.missing, (QStringList{"●", "◆", "†", "★", "▢", "~"}));
        // Only a font that names no page is told it was taken as CP852.
        QCOMPARE(result.warnings.size(), code_page.isEmpty() ? 1 : 0);
        QCOMPARE(result.code_page.name, QStringLiteral("cp852"));
    } else {
        QVERIFY(is_blank(glyph_at(*result.font, 96)));
        // Slots 0 to 95 take the codes 32 to 127. Of the 32 slots from 96 on, only 127 is filled,
        // so 31 are missing.
        QCOMPARE(result.missing.size(), 31); // the accent slot takes the ASCII tilde
        QCOMPARE(result.warnings.size(), 1);
    }
}

// No application object is created, since nothing here needs an event loop or a screen.
QTEST_APPLESS_MAIN(TestGlyphPlacement)
#include "test_glyph_placement.moc"
