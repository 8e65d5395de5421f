// One scroller frame: pen start and wrap, ink carried across repetitions,
// clipping, text without glyphs, the empty text, and the enlargement. The
// renderer skips everything left of the frame by arithmetic, so it is also
// checked against a plain renderer that walks every item of every pass.

#include "scroller/scroll_markup.h"
#include "scroller/scroller_frame.h"
#include "test_support.h"

#include <QColor>
#include <QRandomGenerator>
#include <QSet>
#include <QTest>

#include <cstdint>
#include <limits>

using namespace tvc;

namespace {

const Palette& default_palette() {
    return TVC_PALETTES[0];
}

QRgb colour(const Palette& p, int index) {
    const Rgb c = p.colours[index];
    return qRgb(c.r, c.g, c.b);
}

// Slots not named stay blank, so whatever is lit in a frame comes from the glyphs a test has
// listed.
FontData font_with(std::initializer_list<std::pair<int, Glyph>> glyphs) {
    FontData f{};
    for (const auto& [slot, g] : glyphs)
        set_glyph_at(f, slot, g);
    return f;
}

// With every pixel lit, any column of the glyph shows the ink, and a test may sample wherever it
// likes.
constexpr Glyph FULL_BLOCK = {0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff};

// The frame drawn the plain way: every pass walks every item from the
// first character, the pen starting at floor(-m / 6).
QImage reference_frame(const QString& raw, std::int64_t scroll_x, const Palette& palette,
                       const FontData& font) {
    QImage frame(FRAME_WIDTH, FRAME_HEIGHT, QImage::Format_RGB32);
    frame.fill(colour(palette, 0));
    // The empty text is replaced here too, since a length of 0 would make the period 0 and the
    // remainder below undefined.
    const std::u32string text = to_code_points(raw.isEmpty() ? QStringLiteral(" ") : raw);
    // Eight columns a character and six scroll steps a column. The period counts all code points,
    // including colour codes that draw nothing, so it can be longer than what one pass draws:
    // "AB^2CD" has a period of 288 but fills only 32 columns, or 192 steps.
    const std::int64_t period = static_cast<std::int64_t>(text.size()) * 8 * 6;
    const std::int64_t m = scroll_x % period;
    // Integer division rounds towards zero, so a remainder takes one more column off. For m = 13,
    // 13 / 6 is 2 with 1 left over, and the pen starts at -3.
    std::int64_t pen = -(m / 6) - (m % 6 != 0 ? 1 : 0);
    const std::vector<ScrollItem> items = scan_scroll_text(text);
    // Declared outside the loop so that the last colour code of one pass still holds at the start
    // of the next. Only the first pass begins with ink 1.
    int ink = 1;
    while (pen < FRAME_WIDTH) {
        // Only glyphs move the pen. Without this flag a text of nothing but codes would leave it
        // in place and the loop would never end.
        bool drew = false;
        for (const ScrollItem& item : items) {
            if (item.kind == ScrollItem::Kind::Ink)
                ink = item.value;
            if (item.kind != ScrollItem::Kind::Glyph)
                continue;
            drew = true;
            // Clipping is done pixel by pixel, so a glyph may hang over either edge; 132 is the
            // last column of the frame.
            for (int r = 0; r < 8; ++r)
                for (int c = 0; c < 8; ++c)
                    if (font_pixel(font, item.value, c, r) && pen + c >= 0 && pen + c <= 132)
                        frame.setPixel(static_cast<int>(pen + c), r, colour(palette, ink));
            pen += 8;
        }
        if (!drew)
            break;
    }
    return frame;
}

// Joins random pieces up to `length` - 2 or `length` - 1 code points, as no piece is longer than
// two. `length` must be at least 2, because the subtraction is unsigned.
QString random_markup_text(int length, quint32 seed) {
    // Neighbouring pieces can combine: a lone caret swallows what follows it, so the text also
    // holds pairs that are not in this list.
    static const QString pieces[] = {"A",
                                     "b",
                                     " ",
                                     "^1",
                                     "^2",
                                     "^3",
                                     "^x",
                                     "~o",
                                     "\\U",
                                     "~",
                                     QString::fromUtf8("ő"),
                                     QString::fromUtf8("😀"),
                                     "^"};
    // A fixed seed gives the same text on each run, so a failing position can be reproduced.
    QRandomGenerator rng(seed);
    QString text;
    while (to_code_points(text).size() < static_cast<std::size_t>(length) - 2)
        text += pieces[rng.bounded(static_cast<int>(std::size(pieces)))];
    return text;
}

// A column counts as lit when at least one of its rows differs from the background.
QSet<int> lit_columns(const QImage& frame, QRgb background) {
    QSet<int> columns;
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x)
            if (frame.pixel(x, y) != background)
                columns.insert(x);
    return columns;
}

} // namespace

// The tests fall into two groups: comparison with the plain renderer above over many texts and
// positions, and small hand-computed cases that do not depend on that renderer being right.
class TestScrollerFrame : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void prepared_text_counts();
    void matches_plain_rendering_data();
    void matches_plain_rendering();
    void pen_start_data();
    void pen_start();
    void ink_carries_over_between_repetitions_data();
    void ink_carries_over_between_repetitions();
    void text_without_glyphs_shows_background_data();
    void text_without_glyphs_shows_background();
    void empty_text_reads_as_a_blank();
    void default_text_at_start();
    void enlargement();
};

void TestScrollerFrame::prepared_text_counts() {
    const ScrollText def(default_scroll_text());
    QCOMPARE(def.code_points(), 172);
    QCOMPARE(def.period(), 172 * 48);
    QCOMPARE(def.glyph_slots().size(), 159u);
    // The ink in force after the last item, which the next repetition starts with.
    QCOMPARE(def.end_ink(), 1);

    // An empty text is prepared as a single blank, so the period is never 0.
    const ScrollText empty;
    QCOMPARE(empty.code_points(), 1);
    QCOMPARE(empty.glyph_slots(), std::vector<std::uint8_t>{0});

    // The emoji, the caret and the digit are three code points, though four UTF-16 units.
    const ScrollText astral(QString::fromUtf8("😀^2"));
    QCOMPARE(astral.code_points(), 3);
    QCOMPARE(astral.end_ink(), 2);
}

void TestScrollerFrame::matches_plain_rendering_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("default text") << default_scroll_text();
    QTest::newRow("ink change mid-text") << "AB^2CD";
    // Nine characters give a period of 432 steps, or 72 columns, but a pass draws only 8. Near the
    // end of the period about nine whole passes lie left of the frame and have to be skipped.
    QTest::newRow("one glyph among many codes") << "^2^3^1A^2";
    // The swallowed pairs lengthen the period without drawing, so at most positions many passes
    // are skipped; ink 3 must survive all of them.
    QTest::newRow("swallowed pairs keep the ink") << "^3A" + QString("^x").repeated(50);
    // A is drawn in ink 2 and B in ink 3, while the ink carried over is 1. The long swallowed run
    // separates the last code from the last glyph.
    QTest::newRow("last code before the end") << "^2A^3B" + QString("^0").repeated(60) + "^1";
    // The caret is the last character of every pass and stays a glyph; it does not pair with the
    // start of the next repetition.
    QTest::newRow("caret glyph repeated") << "^";
    QTest::newRow("only colour codes") << "^1^2";
    QTest::newRow("empty") << "";
    QTest::newRow("astral characters") << QString::fromUtf8("😀A😀^2B");
    QTest::newRow("longer than the frame") << random_markup_text(400, 7);
    QTest::newRow("5000 characters") << random_markup_text(5000, 11);
}

void TestScrollerFrame::matches_plain_rendering() {
    QFETCH(QString, text);
    const FontData font = patterned_font();
    const Palette& palette = TVC_PALETTES[2];
    const std::int64_t period = ScrollText(text).period();
    // Chosen where rounding or wrapping can go wrong: on both sides of a whole column at 6, around
    // the end of the period, several periods on, and the largest 64-bit value, where adding to the
    // position before taking the remainder would overflow.
    std::vector<std::int64_t> positions = {0,
                                           1,
                                           5,
                                           6,
                                           7,
                                           13,
                                           period / 2,
                                           period - 1,
                                           period,
                                           period + 1,
                                           3 * period + 17,
                                           std::numeric_limits<std::int64_t>::max()};
    // Short texts: every position of two periods.
    if (period <= 2000)
        for (std::int64_t x = 0; x < 2 * period; ++x)
            positions.push_back(x);
    else {
        // Trying each position of a long text would be slow, so 200 are drawn from two periods,
        // again with a fixed seed.
        QRandomGenerator rng(99);
        for (int i = 0; i < 200; ++i)
            positions.push_back(rng.bounded(static_cast<qint64>(2 * period)));
    }
    // Prepared once and used for all positions, so rendering must not depend on the frames drawn
    // before.
    const ScrollText prepared(text);
    for (std::int64_t x : positions) {
        if (render_frame(prepared, x, palette, font) != reference_frame(text, x, palette, font))
            QFAIL(qPrintable(QStringLiteral("differs at scroll_x %1").arg(x)));
    }
}

// A one-column glyph (its column 7) followed by blanks, so that the lit
// column is the pen start plus 7, or nothing once it has left the frame.
void TestScrollerFrame::pen_start_data() {
    QTest::addColumn<qint64>("scroll_x");
    QTest::addColumn<int>("column");
    // The text is A and 19 blanks, so 20 characters of 48 steps each make 960.
    const qint64 period = 20 * 48;
    QTest::newRow("m 0") << qint64(0) << 7;
    // One step already moves the pen to -1, because the start is rounded down; it then stays there
    // up to step 6.
    QTest::newRow("m 1") << qint64(1) << 6;
    QTest::newRow("m 6") << qint64(6) << 6;
    QTest::newRow("m 7") << qint64(7) << 5;
    QTest::newRow("m 12") << qint64(12) << 5;
    QTest::newRow("m 13") << qint64(13) << 4;
    // At 42 the pen is at -7 and the line at column 0. One step later the pen is at -8 and the
    // line is gone, for which the column is given as -1. The next A, 160 columns further on, is
    // still right of the frame.
    QTest::newRow("m 42, last visible") << qint64(42) << 0;
    QTest::newRow("m 43, gone") << qint64(43) << -1;
    QTest::newRow("wrap at P") << period << 7;
    QTest::newRow("P + 13") << period + 13 << 4;
    // 959 / 6 rounds up to 160, so the first repetition ends just left of the frame and the second
    // starts at column 0.
    QTest::newRow("P - 1, next repetition at the edge") << period - 1 << 7;
}

void TestScrollerFrame::pen_start() {
    QFETCH(qint64, scroll_x);
    QFETCH(int, column);
    // Bit 0 is the rightmost column, so each row lights column 7 only.
    const Glyph line = {1, 1, 1, 1, 1, 1, 1, 1};
    const FontData font = font_with({{33, line}});
    const QString text = "A" + QString(19, QLatin1Char(' '));
    const QSet<int> lit = lit_columns(render_frame(text, scroll_x, default_palette(), font),
                                      colour(default_palette(), 0));
    QCOMPARE(lit, column < 0 ? QSet<int>{} : QSet<int>{column});
}

// "AB^2CD" with four full blocks: 32 columns a repetition, P = 288.
void TestScrollerFrame::ink_carries_over_between_repetitions_data() {
    QTest::addColumn<qint64>("scroll_x");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("ink");
    QTest::newRow("first A") << qint64(0) << 0 << 1;
    QTest::newRow("first B") << qint64(0) << 15 << 1;
    QTest::newRow("first C") << qint64(0) << 16 << 2;
    QTest::newRow("first D") << qint64(0) << 31 << 2;
    // The second repetition starts at column 32. Its A comes before any colour code of its own
    // pass and so takes the 2 left by the first.
    QTest::newRow("second A") << qint64(0) << 32 << 2;
    // The fourth repetition starts at 96 and its B covers 104 to 111.
    QTest::newRow("fourth B") << qint64(0) << 111 << 2;
    // After a full period the scroll is back at 0 and so is the ink, so A is in ink 1 again and
    // not in the ink carried over.
    QTest::newRow("after the wrap") << qint64(288) << 0 << 1;
    // pen -47: the first repetition lies wholly left of the frame, yet its
    // colour code still sets the ink of the second one.
    QTest::newRow("skipped repetition, B") << qint64(282) << 0 << 2;
    // The second repetition starts at -47 + 32 = -15, which puts B at -7 to 0 and C from column 1.
    QTest::newRow("skipped repetition, C") << qint64(282) << 1 << 2;
}

void TestScrollerFrame::ink_carries_over_between_repetitions() {
    QFETCH(qint64, scroll_x);
    QFETCH(int, column);
    QFETCH(int, ink);
    // Slots 33 to 36 are A to D.
    const FontData font =
        font_with({{33, FULL_BLOCK}, {34, FULL_BLOCK}, {35, FULL_BLOCK}, {36, FULL_BLOCK}});
    const QImage frame = render_frame(QStringLiteral("AB^2CD"), scroll_x, default_palette(), font);
    for (int r = 0; r < FRAME_HEIGHT; ++r)
        QCOMPARE(frame.pixel(column, r), colour(default_palette(), ink));
}

void TestScrollerFrame::text_without_glyphs_shows_background_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("^1") << "^1";
    QTest::newRow("three codes") << "^1^2^3";
    // The pair is swallowed whole, so nothing moves the pen here either.
    QTest::newRow("swallowed pair") << "^x";
}

void TestScrollerFrame::text_without_glyphs_shows_background() {
    QFETCH(QString, text);
    const Palette& green = TVC_PALETTES[3];
    QImage expected(FRAME_WIDTH, FRAME_HEIGHT, QImage::Format_RGB32);
    // The background is written out as a number, not read from the palette, so this also pins
    // colour 0 of the green palette.
    expected.fill(qRgb(0, 20, 0));
    for (std::int64_t x : {0, 1, 100})
        QCOMPARE(render_frame(text, x, green, patterned_font()), expected);
}

void TestScrollerFrame::empty_text_reads_as_a_blank() {
    // 0x80 lights the leftmost column of the top row, which marks where each repetition of the
    // blank starts.
    const Glyph dot = {0x80, 0, 0, 0, 0, 0, 0, 0};
    const FontData font = font_with({{0, dot}});
    QSet<int> every_eighth;
    for (int x = 0; x < FRAME_WIDTH; x += 8)
        every_eighth.insert(x);
    const QImage frame = render_frame(QString(), 0, default_palette(), font);
    QCOMPARE(lit_columns(frame, colour(default_palette(), 0)), every_eighth);
    // The last repetition starts at 128 and is cut off after 5 of its 8 columns; its first column
    // must still be drawn, in ink 1.
    QCOMPARE(frame.pixel(128, 0), colour(default_palette(), 1));
    // With an empty font the blank draws nothing, so the lit columns above came from slot 0 of the
    // font and not from the renderer.
    QCOMPARE(lit_columns(render_frame(QString(), 0, default_palette(), FontData{}),
                         colour(default_palette(), 0)),
             QSet<int>{});
}

// The space glyph, then "***" in green, then a space.
void TestScrollerFrame::default_text_at_start() {
    // The asterisk is slot 42 - 32 = 10. It is the only lit glyph, so the blanks on either side
    // stay background.
    const FontData font = font_with({{10, FULL_BLOCK}});
    const QImage frame = render_frame(default_scroll_text(), 0, default_palette(), font);
    QCOMPARE(frame.size(), QSize(133, 8));
    for (int x = 0; x < 40; ++x) {
        // The leading ^1 takes up no columns. The blank covers 0 to 7, the three stars 8 to 31,
        // and the next blank 32 to 39.
        const bool star = x >= 8 && x < 32;
        QCOMPARE(frame.pixel(x, 4), star ? qRgb(0, 200, 0) : qRgb(0, 0, 0));
    }
}

// Each frame pixel becomes a block of 6 or 7 by 5 or 6 screen pixels, in
// order, and the middle of screen column 6c+3 shows frame column c.
void TestScrollerFrame::enlargement() {
    // Each pixel carries its own coordinates, column in red and row in green, so any pixel of the
    // enlarged view tells which frame pixel it came from. Both fit in a colour channel, as the
    // largest is 132.
    QImage frame(FRAME_WIDTH, FRAME_HEIGHT, QImage::Format_RGB32);
    for (int y = 0; y < FRAME_HEIGHT; ++y)
        for (int x = 0; x < FRAME_WIDTH; ++x)
            frame.setPixel(x, y, qRgb(x, y, 0));
    const QImage view = enlarge_frame(frame);
    QCOMPARE(view.size(), QSize(800, 44));

    std::vector<int> widths(FRAME_WIDTH), heights(FRAME_HEIGHT);
    int previous = 0;
    for (int x = 0; x < 800; ++x) {
        const int source = qRed(view.pixel(x, 0));
        // The source may stay or step on by one, so no frame column is skipped, repeated later or
        // out of order.
        QVERIFY(source == previous || source == previous + 1);
        previous = source;
        ++widths[source];
    }
    previous = 0;
    for (int y = 0; y < 44; ++y) {
        const QRgb p = view.pixel(400, y);
        QVERIFY(qGreen(p) == previous || qGreen(p) == previous + 1);
        previous = qGreen(p);
        ++heights[qGreen(p)];
        // A second column must show the same source row, so the row blocks line up across the
        // width.
        QCOMPARE(qGreen(view.pixel(0, y)), qGreen(p));
    }
    // 131 blocks of 6 and 2 of 7 add up to 800 columns, and in height 4 of 6 and 4 of 5 add up to
    // 44.
    QCOMPARE(std::count(widths.begin(), widths.end(), 7), 2);
    QCOMPARE(std::count(widths.begin(), widths.end(), 6), 131);
    QCOMPARE(std::count(heights.begin(), heights.end(), 6), 4);
    QCOMPARE(std::count(heights.begin(), heights.end(), 5), 4);
    // The two wider blocks push later ones right by at most 2, so offset 3 still falls inside a
    // block 6 wide. The last point is 6 * 132 + 3 = 795.
    for (int c = 0; c < FRAME_WIDTH; ++c)
        QCOMPARE(qRed(view.pixel(6 * c + 3, 20)), c);
}

QTEST_GUILESS_MAIN(TestScrollerFrame)
#include "test_scroller_frame.moc"
