// The pure whole-glyph transformations, by example and by their round trips.

#include "model/glyph_algorithms.h"

#include <QTest>

using namespace tvc;

// Calls the transformations on small glyphs and compares the row bytes, in which bit 7 is column
// 0. Single rows and pixels made by row_glyph and pixel_glyph show where a bit goes, while kSample
// serves the round trips that must end where they began. The transformations return their result
// and leave the argument alone, so calls can be nested. The declaration makes Glyph known to Qt's
// meta types, which the tables with Glyph columns need.
Q_DECLARE_METATYPE(tvc::Glyph)

namespace {

// A lopsided glyph with no symmetry, so that every transformation shows.
const Glyph kSample = {0x80, 0xC1, 0x22, 0x14, 0x0F, 0x00, 0x3C, 0x81};

// The other seven rows are blank, so a test can look at one byte only.
Glyph row_glyph(std::uint8_t row_byte) {
    Glyph g{};
    g[0] = row_byte;
    return g;
}

// pixel_glyph(0, 0) is 0x80 in row 0 and pixel_glyph(3, 3) is 0x10 in row 3.
Glyph pixel_glyph(int c, int r) {
    Glyph g{};
    set_glyph_pixel(g, c, r, true);
    return g;
}

} // namespace

// Functions ending in _data fill the table for the test of the same name, which QtTest then runs
// once for each row.
class TestGlyphAlgorithms : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void inversion();
    void column_shifts_data();
    void column_shifts();
    void row_shifts();
    void eight_shifts_give_the_glyph_back_data();
    void eight_shifts_give_the_glyph_back();
    void mirrors_data();
    void mirrors();
    void mirroring_twice_gives_the_glyph_back();
    void centring_data();
    void centring();
    void centring_keeps_every_pixel();
    void sliding_to_the_bottom_data();
    void sliding_to_the_bottom();
};

void TestGlyphAlgorithms::inversion() {
    const Glyph all_lit = {255, 255, 255, 255, 255, 255, 255, 255};
    QCOMPARE(inverted(Glyph{}), all_lit);
    // The blank glyph above shows that every bit flips; this shows that nothing is lost in a mixed
    // one.
    QCOMPARE(inverted(inverted(kSample)), kSample);
}

void TestGlyphAlgorithms::column_shifts_data() {
    QTest::addColumn<int>("dx");
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("after");
    QTest::newRow("left wraps column 0 to 7") << -1 << 128 << 1;
    // 129 is 10000001. Moved left, its bit 0 becomes bit 1 and bit 7 comes round to bit 0: 2 + 1 =
    // 3.
    QTest::newRow("left 129") << -1 << 129 << 3;
    QTest::newRow("right wraps column 7 to 0") << 1 << 1 << 128;
    // Here bit 7 goes to bit 6 and bit 0 comes round to bit 7: 64 + 128 = 192.
    QTest::newRow("right 129") << 1 << 129 << 192;
    // Only -1 and 1 move columns. Any wider step has to be made by repeated calls.
    QTest::newRow("other dx leaves columns") << 2 << 129 << 129;
}

void TestGlyphAlgorithms::column_shifts() {
    QFETCH(int, dx);
    QFETCH(int, before);
    QFETCH(int, after);
    // Compared as int, so that a failure prints numbers and not characters.
    QCOMPARE(int(shifted(row_glyph(std::uint8_t(before)), dx, 0)[0]), after);
}

void TestGlyphAlgorithms::row_shifts() {
    const Glyph up = shifted(kSample, 0, -1);
    const Glyph down = shifted(kSample, 0, 1);
    // Row r takes the row below it. Row 7 has none and is checked on its own after the loop.
    for (int r = 0; r < 7; ++r)
        QCOMPARE(up[r], kSample[r + 1]);
    QCOMPARE(up[7], kSample[0]); // the top row goes to the bottom
    QCOMPARE(down[0], kSample[7]);
    for (int r = 1; r < 8; ++r)
        QCOMPARE(down[r], kSample[r - 1]);
}

void TestGlyphAlgorithms::eight_shifts_give_the_glyph_back_data() {
    QTest::addColumn<int>("dx");
    QTest::addColumn<int>("dy");
    QTest::newRow("up") << 0 << -1;
    QTest::newRow("down") << 0 << 1;
    QTest::newRow("left") << -1 << 0;
    QTest::newRow("right") << 1 << 0;
}

void TestGlyphAlgorithms::eight_shifts_give_the_glyph_back() {
    QFETCH(int, dx);
    QFETCH(int, dy);
    Glyph g = kSample;
    // The first seven results must all differ from the start, otherwise a shift that did nothing
    // would pass the last check as well.
    for (int i = 0; i < 7; ++i) {
        g = shifted(g, dx, dy);
        QVERIFY(g != kSample);
    }
    QCOMPARE(shifted(g, dx, dy), kSample);
}

void TestGlyphAlgorithms::mirrors_data() {
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("after");
    QTest::newRow("240") << 240 << 15;
    QTest::newRow("1") << 1 << 128;
    QTest::newRow("symmetric 129") << 129 << 129;
    // 11000001 read backwards is 10000011, which is 0x83. Unlike 129 it changes, and unlike 240 it
    // has lit bits at both ends.
    QTest::newRow("0xC1") << 0xC1 << 0x83;
}

void TestGlyphAlgorithms::mirrors() {
    QFETCH(int, before);
    QFETCH(int, after);
    QCOMPARE(int(mirrored_horizontally(row_glyph(std::uint8_t(before)))[0]), after);
    // A vertical mirror moves whole rows: the byte goes from row 0 to row 7 with its bits in the
    // same order.
    const Glyph v = mirrored_vertically(row_glyph(std::uint8_t(before)));
    QCOMPARE(int(v[7]), before);
    QCOMPARE(int(v[0]), 0);
}

void TestGlyphAlgorithms::mirroring_twice_gives_the_glyph_back() {
    QCOMPARE(mirrored_horizontally(mirrored_horizontally(kSample)), kSample);
    QCOMPARE(mirrored_vertically(mirrored_vertically(kSample)), kSample);
}

void TestGlyphAlgorithms::centring_data() {
    QTest::addColumn<Glyph>("before");
    QTest::addColumn<Glyph>("after");
    // One pixel leaves 7 free columns and 7 free rows. Half of that, rounded down, is 3, so an odd
    // remainder goes to the right and the bottom.
    QTest::newRow("pixel at 0,0 goes to 3,3") << pixel_glyph(0, 0) << pixel_glyph(3, 3);
    QTest::newRow("pixel at 4,4 goes to 3,3") << pixel_glyph(4, 4) << pixel_glyph(3, 3);
    QTest::newRow("pixel at 3,3 stays") << pixel_glyph(3, 3) << pixel_glyph(3, 3);
    // Box over columns 0..4 and rows 1..7: one column right, one row up.
    Glyph box{}, box_moved{};
    // The box is 5 wide, so 3 columns are free and it starts at column 1: 0xF8 becomes 0x7C. It is
    // 7 high, so the one free row goes below and the top row is 0.
    for (int r = 1; r <= 7; ++r) {
        box[r] = 0xF8;
        box_moved[r - 1] = 0x7C;
    }
    QTest::newRow("5x7 box") << box << box_moved;
    // Full width: only the vertical move (a 2-row glyph at the top goes to rows 3..4).
    QTest::newRow("full width moves vertically only")
        << Glyph{0x81, 0x81, 0, 0, 0, 0, 0, 0} << Glyph{0, 0, 0, 0x81, 0x81, 0, 0, 0};
    // Full height: only the horizontal move.
    Glyph tall{}, tall_moved{};
    // One column wide leaves 7 free, so it starts at column 3: 0x80 moved by three is 0x10.
    for (int r = 0; r < 8; ++r) {
        tall[r] = 0x80;
        tall_moved[r] = 0x10;
    }
    QTest::newRow("full height moves horizontally only") << tall << tall_moved;
}

void TestGlyphAlgorithms::centring() {
    QFETCH(Glyph, before);
    QFETCH(Glyph, after);
    const std::optional<Glyph> result = centred(before);
    QVERIFY(result.has_value());
    QCOMPARE(*result, after);
}

void TestGlyphAlgorithms::centring_keeps_every_pixel() {
    // A blank glyph has no box to centre, so there is no result at all and callers must check
    // before using it.
    QVERIFY(!centred(Glyph{}).has_value());
    const std::optional<Glyph> c = centred(kSample);
    QVERIFY(c.has_value());
    int before = 0, after = 0;
    for (int r = 0; r < 8; ++r)
        for (int col = 0; col < 8; ++col) {
            // glyph_pixel counts as 1 when lit, so the sums are the lit pixels before and after.
            before += glyph_pixel(kSample, col, r);
            after += glyph_pixel(*c, col, r);
        }
    QCOMPARE(after, before);
    // Centring what is already centred must not move it again, in spite of the rounding.
    QCOMPARE(*centred(*c), *c);
}

void TestGlyphAlgorithms::sliding_to_the_bottom_data() {
    QTest::addColumn<Glyph>("before");
    QTest::addColumn<Glyph>("after");
    QTest::newRow("blank stays blank") << Glyph{} << Glyph{};
    // Row 7 of kSample is 0x81, so there is no room to move.
    QTest::newRow("already at row 7") << kSample << kSample;
    // The distance is 7 less the lowest lit row, here 7 - 5 = 2, and it is the same for every row.
    QTest::newRow("lowest row 5 moves two rows")
        << Glyph{1, 2, 3, 4, 5, 6, 0, 0} << Glyph{0, 0, 1, 2, 3, 4, 5, 6};
    QTest::newRow("apostrophe in rows 0..2 lands in 5..7")
        << Glyph{0x18, 0x18, 0x10, 0, 0, 0, 0, 0} << Glyph{0, 0, 0, 0, 0, 0x18, 0x18, 0x10};
    // The lowest lit row is 2, so all move by five: row 0 to row 5 and row 2 to row 7, with the
    // blank row still between them.
    QTest::newRow("inner gaps keep their shape")
        << Glyph{0x80, 0, 0x01, 0, 0, 0, 0, 0} << Glyph{0, 0, 0, 0, 0, 0x80, 0, 0x01};
}

void TestGlyphAlgorithms::sliding_to_the_bottom() {
    QFETCH(Glyph, before);
    QFETCH(Glyph, after);
    // Unlike centred, this returns a glyph in every case, so a blank one needs no check first.
    QCOMPARE(slid_to_bottom(before), after);
}

QTEST_GUILESS_MAIN(TestGlyphAlgorithms)
#include "test_glyph_algorithms.moc"
