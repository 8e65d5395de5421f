// The checks of a finished font on a small font of our own that passes them,
// and on that font with one fault each.

#include "model/font_checks.h"
#include "model/font_data.h"
#include "model/slot_tables.h"

#include <QTest>

#include <functional>

using namespace tvc;

namespace {

constexpr int BASELINE = 6;

// A character's slot is its code minus 32, so 'g' (103) sits in slot 71. From slot 96 up the sum
// leaves the ASCII range, so those slots match none of the five letters.
bool is_descender(int slot) {
    return QByteArray("gjpqy").contains(static_cast<char>(slot + 32));
}

// Every glyph its own (row 2 holds its slot number) and drawn down to row 6, the descenders on row
// 7, each accented letter its base with an accent of its own on row 0 and a blank row under it.
FontData passing_font() {
    FontData font{};
    // Slots 0 and 95 stay blank: the space has to be empty, and the checks are expected to accept
    // an empty slot 95 as well.
    for (int slot = 1; slot < GLYPH_COUNT; ++slot) {
        if (slot == 95)
            continue;
        Glyph g{};
        g[2] = static_cast<std::uint8_t>(slot);
        for (int r = 3; r < BASELINE; ++r)
            g[r] = 0x42;
        g[BASELINE] = 0x3C;
        if (is_descender(slot))
            g[7] = 0x18;
        set_glyph_at(font, slot, g);
    }
    // Has to follow the loop above, because it copies finished base glyphs. Slot 102 (ú) takes the
    // u of slot 85, whose row 2 still holds 85, so row 0, holding 102, is what sets it apart from
    // its base and from other accents on u.
    for (const AccentBase& a : ACCENT_BASE_MAP) {
        Glyph g = glyph_at(font, a.base_slot);
        g[0] = static_cast<std::uint8_t>(a.accented_slot);
        g[1] = 0;
        set_glyph_at(font, a.accented_slot, g);
    }
    return font;
}

using Fault = std::function<void(FontData&)>;

// Glyphs lie one after another, GLYPH_BYTES apart. The row is not range-checked, so one past the
// glyph would change the next slot.
void set_row(FontData& font, int slot, int row, std::uint8_t value) {
    font[slot * GLYPH_BYTES + row] = value;
}

} // namespace

// Lets a test table column hold a std::function. The macro specialises a Qt template, so it stands
// outside the unnamed namespace and ahead of the first addColumn.
Q_DECLARE_METATYPE(Fault)

class TestFontChecks : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void finds_each_fault_data();
    void finds_each_fault();
};

void TestFontChecks::finds_each_fault_data() {
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<QStringList>("lines");

    QTest::newRow("a font that passes") << Fault([](FontData&) {}) << QStringList{};
    // Ink on row 7 is accepted for Q, while the same row drawn under E is a fault below.
    QTest::newRow("Q drops its tail below the line")
        << Fault([](FontData& f) { set_row(f, 'Q' - 32, 7, 0x06); }) << QStringList{};
    QTest::newRow("the whole font one row lower: descenders have no row left")
        << Fault([](FontData& f) {
               // Old row 7 falls off, which cuts the descenders, and the letters now end on row 7.
               // No line is expected, so the baseline has to be found from the font itself instead
               // of being fixed at row 6.
               for (int slot = 0; slot < GLYPH_COUNT; ++slot) {
                   const Glyph g = glyph_at(f, slot);
                   Glyph lower{};
                   for (int r = 1; r < GLYPH_ROWS; ++r)
                       lower[r] = g[r - 1];
                   set_glyph_at(f, slot, lower);
               }
           })
        << QStringList{};
    QTest::newRow("space drawn") << Fault([](FontData& f) { set_row(f, 0, 3, 0x10); })
                                 << QStringList{"0 ' ': a szóköz nem üres"};
    // An empty glyph does not reach the baseline either, but it must give this one line and no
    // second one about its bottom row.
    QTest::newRow("a blank letter")
        << Fault([](FontData& f) { set_glyph_at(f, 'B' - 32, Glyph{}); })
        << QStringList{"34 'B': üres, nincs megrajzolva"};
    QTest::newRow("a blank icon") << Fault([](FontData& f) { set_glyph_at(f, 127, Glyph{}); })
                                  << QStringList{"127 '~': üres, nincs megrajzolva"};
    // Both letters stand on the same o, so a copied row 0 makes them identical. The later slot is
    // reported, the earlier one is not.
    QTest::newRow("ő drawn as ö") << Fault([](FontData& f) {
        set_glyph_at(f, 101, glyph_at(f, 100));
    }) << QStringList{"101 'ő': ugyanaz, mint a(z) ö"};
    QTest::newRow("ú without its accent")
        << Fault([](FontData& f) { set_glyph_at(f, 102, glyph_at(f, 'u' - 32)); })
        << QStringList{"102 'ú': ugyanaz, mint az alapbetűje (u)"};
    QTest::newRow("the dots of ü touch the letter")
        << Fault([](FontData& f) { set_row(f, 103, 1, 0x24); })
        << QStringList{"103 'ü': az ékezet összeér a betűvel, nincs köztük üres sor"};
    QTest::newRow("E below the line") << Fault([](FontData& f) { set_row(f, 'E' - 32, 7, 0x7E); })
                                      << QStringList{"37 'E': az alja a 7. sor, az alapvonal a "
                                                     "6. sor"};
    // Rows 3 to 5 are still drawn, so the lowest row with ink becomes 5.
    QTest::newRow("É above the line")
        << Fault([](FontData& f) { set_row(f, 106, BASELINE, 0); })
        << QStringList{"106 'É': az alja a 5. sor, az alapvonal a 6. sor"};
    QTest::newRow("g without its descender")
        << Fault([](FontData& f) { set_row(f, 'g' - 32, 7, 0); })
        << QStringList{"71 'g': nem nyúlik az alapvonal (6. sor) alá"};
    // The faults are made at slot 120 first and slot 90 second, so the expected order cannot come
    // from the order of the changes.
    QTest::newRow("two faults, in slot order") << Fault([](FontData& f) {
        set_glyph_at(f, 120, Glyph{});
        set_glyph_at(f, 'z' - 32, Glyph{});
    }) << QStringList{"90 'z': üres, nincs megrajzolva", "120 '●': üres, nincs megrajzolva"};
}

void TestFontChecks::finds_each_fault() {
    QFETCH(Fault, fault);
    QFETCH(QStringList, lines);
    FontData font = passing_font();
    fault(font);
    QStringList found;
    // The whole list is compared, so a fault that sets off an extra check fails the row just as a
    // missed one does.
    for (const FontCheckFailure& failure : check_font(font))
        found << font_check_line(failure);
    QCOMPARE(found, lines);
}

QTEST_GUILESS_MAIN(TestFontChecks)
#include "test_font_checks.moc"
