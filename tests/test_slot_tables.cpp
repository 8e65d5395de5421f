// The slot tables: display characters, descriptions and base letters.

#include "model/font_data.h"
#include "model/slot_tables.h"

#include <QTest>

using namespace tvc;

// Pins the slot numbering and the pixel layout of a font to values written out by hand. Most
// expected numbers are literals, not taken from the header's constants, so a table or range that
// shifts fails here and does not move its own expectation along. The tests with a _data partner
// run once for each row it adds, and the others loop over slots or work on a single byte. No test
// leaves state for another, since those that need a font build their own.
class TestSlotTables : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void display_characters_data();
    void display_characters();
    void every_slot_has_one_character();
    void named_ranges_data();
    void named_ranges();
    void descriptions_data();
    void descriptions();
    void base_letters_point_at_letters();
    void pixel_addressing_data();
    void pixel_addressing();
    void setting_and_clearing_a_pixel();
};

void TestSlotTables::display_characters_data() {
    QTest::addColumn<int>("slot");
    QTest::addColumn<uint>("code_point");
    // Up to slot 95 the slot is the code point minus 32: 'A' is 65 - 32 = 33 and DEL is 127 - 32 =
    // 95. From 96 on the characters follow the table's own order.
    QTest::newRow("space") << 0 << 0x20u;
    QTest::newRow("A") << 33 << uint('A');
    QTest::newRow("Z") << 58 << uint('Z');
    QTest::newRow("a") << 65 << uint('a');
    QTest::newRow("z") << 90 << uint('z');
    QTest::newRow("tilde at 94") << 94 << uint('~');
    QTest::newRow("DEL itself at 95") << 95 << 0x7Fu;
    QTest::newRow("small a acute") << 96 << 0xE1u;
    QTest::newRow("small o double acute") << 101 << 0x151u;
    QTest::newRow("capital U double acute") << 113 << 0x170u;
    QTest::newRow("heart") << 114 << 0x2665u;
    QTest::newRow("frame") << 126 << 0x25A2u;
    // Slots 94 and 127 both hold '~', so a character does not always lead back to a single slot.
    QTest::newRow("accent is a tilde too") << 127 << uint('~');
}

void TestSlotTables::display_characters() {
    QFETCH(int, slot);
    QFETCH(uint, code_point);
    // Counts code points, not UTF-16 units, so a surrogate pair would count as one character and a
    // letter with a separate combining accent as two. A failed size check returns from the test
    // before the list is indexed.
    const QList<uint> ucs4 = SLOT_NAMES[slot].toUcs4();
    QCOMPARE(ucs4.size(), 1);
    QCOMPARE(ucs4[0], code_point);
}

void TestSlotTables::every_slot_has_one_character() {
    for (int slot = 0; slot < GLYPH_COUNT; ++slot)
        QCOMPARE(SLOT_NAMES[slot].toUcs4().size(), 1);
}

// Each named range and slot against the characters it must hold at its ends,
// so that a range moved by one shows.
void TestSlotTables::named_ranges_data() {
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<QString>("first_char");
    QTest::addColumn<QString>("last_char");
    // Both ends of a SlotRange are inclusive here: last is the slot that holds the final
    // character, not the one after it.
    auto row = [](const char* name, SlotRange r, const char* a, const char* z) {
        QTest::newRow(name) << r.first << r.last << QString::fromUtf8(a) << QString::fromUtf8(z);
    };
    row("ASCII", ASCII_SLOTS, " ", "\x7f");
    row("capitals", CAPITAL_LETTER_SLOTS, "A", "Z");
    row("small letters", SMALL_LETTER_SLOTS, "a", "z");
    row("small accented", SMALL_ACCENTED_SLOTS, "á", "ű");
    row("capital accented", CAPITAL_ACCENTED_SLOTS, "Á", "Ű");
    row("icons", ICON_SLOTS, "♥", "~");
    // From here on some rows join two single slots into a SlotRange only to send both through the
    // same pair of checks; what lies between them is not meant.
    row("at sign and DEL", {SLOT_AT, SLOT_DEL}, "@", "\x7f");
    // Tries the distance in both directions. With 'A' in slot 33 and 'a' in slot 65 it has to be
    // 32: 33 + 32 = 65 and 65 - 32 = 33.
    row("case distance", {SLOT_CAPITAL_A + CASE_DISTANCE, SLOT_SMALL_A - CASE_DISTANCE}, "a", "A");
    row("arrows", {SLOT_UP_ARROW, SLOT_RIGHT_ARROW}, "▲", "►");
    row("circle and rhombus", {SLOT_CIRCLE, SLOT_RHOMBUS}, "●", "◆");
    row("raster and frame", {SLOT_RASTER, SLOT_FRAME}, "▒", "▢");
}

void TestSlotTables::named_ranges() {
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(QString, first_char);
    QFETCH(QString, last_char);
    QCOMPARE(SLOT_NAMES[first], first_char);
    QCOMPARE(SLOT_NAMES[last], last_char);
}

void TestSlotTables::descriptions_data() {
    QTest::addColumn<int>("slot");
    QTest::addColumn<QString>("description");
    // QString() compares equal to any empty string, so the function may return a null or an empty
    // one.
    QTest::newRow("ASCII slots have none") << 33 << QString();
    QTest::newRow("first accented") << 96 << QString::fromUtf8("Kis á");
    QTest::newRow("capital double acute") << 110 << QString::fromUtf8("Nagy Ő");
    QTest::newRow("first icon") << 114 << QString::fromUtf8("Szív");
    QTest::newRow("raster") << 122 << QString::fromUtf8("Raszter");
    QTest::newRow("last") << 127 << QString::fromUtf8("Ékezet");
}

void TestSlotTables::descriptions() {
    QFETCH(int, slot);
    QFETCH(QString, description);
    QCOMPARE(hun_description(slot), description);
}

void TestSlotTables::base_letters_point_at_letters() {
    for (int slot = 96; slot <= 113; ++slot) {
        const std::optional<int> base = accent_base_slot(slot);
        // Must come before the dereference below: reading an empty optional is undefined, and a
        // failed check leaves the test here.
        QVERIFY2(base.has_value(), qPrintable(QString::number(slot)));
        const bool letter = (*base >= 33 && *base <= 58) || (*base >= 65 && *base <= 90);
        QVERIFY(letter);
        // Small accented letters take small letters, capitals take capitals.
        QCOMPARE(slot <= 104, *base >= 65);
    }
    // Icons have no base letter, and the answer for them is an empty optional, not a slot number
    // that callers must recognise.
    for (int slot = 114; slot < 128; ++slot)
        QVERIFY(!accent_base_slot(slot).has_value());
    // The loop proves only that the base is a letter of the right case; these two pin which one.
    // Slot 79 is 65 + 14, 'o', for the small o double acute, and slot 53 is 33 + 20, 'U', for the
    // capital U double acute.
    QCOMPARE(accent_base_slot(101), std::optional<int>(79));
    QCOMPARE(accent_base_slot(113), std::optional<int>(53));
}

void TestSlotTables::pixel_addressing_data() {
    QTest::addColumn<int>("slot");
    QTest::addColumn<int>("c");
    QTest::addColumn<int>("r");
    QTest::addColumn<int>("byte_index");
    QTest::addColumn<int>("mask");
    // The byte is slot * 8 + r and the mask 0x80 >> c, so the leftmost column is the highest bit.
    // Slot 127, row 7 gives 1016 + 7 = 1023, the last byte of the font; column 3 gives 0x80 >> 3 =
    // 0x10.
    QTest::newRow("top left of slot 1") << 1 << 0 << 0 << 8 << 0x80;
    QTest::newRow("bottom right of slot 127") << 127 << 7 << 7 << 1023 << 0x01;
    QTest::newRow("middle of slot 0") << 0 << 3 << 2 << 2 << 0x10;
}

void TestSlotTables::pixel_addressing() {
    QFETCH(int, slot);
    QFETCH(int, c);
    QFETCH(int, r);
    QFETCH(int, byte_index);
    QFETCH(int, mask);
    FontData font{};
    // First the wanted bit is the only one set in the whole font, then it is the only one clear in
    // its byte. A read of a wrong byte or bit fails the first check, and one that also takes in
    // neighbouring bits fails the second.
    font[byte_index] = static_cast<std::uint8_t>(mask);
    QVERIFY(font_pixel(font, slot, c, r));
    font[byte_index] = static_cast<std::uint8_t>(0xFF ^ mask);
    QVERIFY(!font_pixel(font, slot, c, r));
}

void TestSlotTables::setting_and_clearing_a_pixel() {
    FontData font{};
    set_font_pixel(font, 0, 3, 2, true);
    QCOMPARE(int(font[2]), 16);
    set_font_pixel(font, 0, 3, 2, false);
    QCOMPARE(int(font[2]), 0);
    // Clearing a lone bit leaves 0 even if the whole byte were wiped. Starting from a full byte
    // shows that the other seven bits survive: 0xFF without 0x10 is 0xEF.
    font[2] = 0xFF;
    set_font_pixel(font, 0, 3, 2, false);
    QCOMPARE(int(font[2]), 0xEF);
}

QTEST_GUILESS_MAIN(TestSlotTables)
#include "test_slot_tables.moc"
