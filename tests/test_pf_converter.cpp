// The PC ROM font conversion: which code fills which slot, by input length.

#include "formats/tvc/converters.h"
#include "test_support.h"

#include <QMap>
#include <QTest>

#include <vector>

using namespace tvc;

namespace {

using Bytes = std::vector<std::uint8_t>;
using SlotCodes = QMap<int, int>; // slot -> the ROM code whose glyph it holds

// A ROM in which every glyph is different and none is blank.
Bytes rom(std::size_t length) {
    Bytes bytes(length);
    for (std::size_t i = 0; i < length; ++i) {
        const auto code = static_cast<std::uint8_t>(i / 8);
        const std::size_t row = i % 8;
        bytes[i] = row == 0   ? code
                   : row == 1 ? static_cast<std::uint8_t>(~code)
                              : static_cast<std::uint8_t>(code ^ (row << 4));
    }
    return bytes;
}

Glyph rom_glyph(const Bytes& bytes, int code) {
    Glyph g{};
    for (std::size_t r = 0; r < GLYPH_BYTES; ++r)
        g[r] = bytes[code * GLYPH_BYTES + r];
    return g;
}

// The letters in code page 852 and the eight IBM PC symbols, as listed for
// the conversion; left and right arrows cross over.
const SlotCodes LETTERS{{96, 160},  {97, 130},  {98, 161},  {99, 162},  {100, 148}, {101, 139},
                        {102, 163}, {103, 129}, {104, 251}, {105, 181}, {106, 144}, {107, 214},
                        {108, 224}, {109, 153}, {110, 138}, {111, 233}, {112, 154}, {113, 235}};
const SlotCodes ICONS{{114, 3},  {115, 24}, {116, 25},  {117, 27},
                      {118, 26}, {119, 14}, {121, 219}, {122, 177}};

SlotCodes ascii() {
    SlotCodes m;
    for (int s = 0; s < 96; ++s)
        m[s] = s + 32;
    return m;
}

SlotCodes with(SlotCodes m, const SlotCodes& more) {
    for (auto it = more.begin(); it != more.end(); ++it)
        m[it.key()] = it.value();
    return m;
}

SlotCodes without(SlotCodes m, int slot) {
    m.remove(slot);
    return m;
}

} // namespace

class TestPfConverter : public QObject {
    Q_OBJECT
private slots:
    void slots_by_length_data();
    void slots_by_length();
    void blank_letter_glyph_stays_blank();
    void real_code_page_852_font();
};

void TestPfConverter::slots_by_length_data() {
    QTest::addColumn<int>("length");
    QTest::addColumn<SlotCodes>("filled");
    const SlotCodes all = with(with(ascii(), LETTERS), ICONS);
    QTest::newRow("empty") << 0 << SlotCodes{};
    QTest::newRow("one byte short of 1024") << 1023 << SlotCodes{};
    QTest::newRow("exactly 1024: ASCII only") << 1024 << ascii();
    QTest::newRow("130 whole glyphs add only u diaeresis")
        << 130 * 8 << with(ascii(), {{103, 129}});
    QTest::newRow("251 glyphs and 7 bytes: every letter but u double acute")
        << 251 * 8 + 7 << without(with(ascii(), LETTERS), 104);
    QTest::newRow("252 glyphs: every letter, still no icons") << 252 * 8 << with(ascii(), LETTERS);
    QTest::newRow("2047 bytes: no icons") << 2047 << with(ascii(), LETTERS);
    QTest::newRow("2048 bytes: letters and icons") << 2048 << all;
    QTest::newRow("2049 bytes: the extra byte is never read") << 2049 << all;
    QTest::newRow("4096 bytes") << 4096 << all;
}

// Every slot holds the glyph of its code or is blank; slots 120 and 123..127
// never appear in the tables, so they are checked blank on every row.
void TestPfConverter::slots_by_length() {
    QFETCH(int, length);
    QFETCH(SlotCodes, filled);
    const Bytes input = rom(static_cast<std::size_t>(length));
    const FontData font = convert_pf_data(input);
    for (int s = 0; s < GLYPH_COUNT; ++s) {
        const Glyph expected = filled.contains(s) ? rom_glyph(input, filled[s]) : Glyph{};
        QVERIFY2(glyph_at(font, s) == expected, qPrintable(QStringLiteral("slot %1").arg(s)));
    }
}

void TestPfConverter::blank_letter_glyph_stays_blank() {
    Bytes input = rom(2048);
    const Glyph before_a_acute = glyph_at(convert_pf_data(input), 96);
    QVERIFY(!is_blank(before_a_acute));
    std::fill_n(input.begin() + 160 * 8, 8, 0); // a blank a acute
    std::fill_n(input.begin() + 3 * 8, 8, 0);   // a blank heart is copied as it is
    const FontData font = convert_pf_data(input);
    QVERIFY(is_blank(glyph_at(font, 96)));
    QVERIFY(is_blank(glyph_at(font, 114)));
}

// IBM's code page 852 font as a real-world program ships it.
void TestPfConverter::real_code_page_852_font() {
    const Bytes bytes = fixture_bytes(QStringLiteral("real/pcrom/CP852.F08"));
    const FontData font = convert_pf_data(bytes);
    QCOMPARE(glyph_at(font, 33), rom_glyph(bytes, 'A'));
    QCOMPARE(glyph_at(font, 101), rom_glyph(bytes, 0x8B)); // o double acute
    QCOMPARE(glyph_at(font, 113), rom_glyph(bytes, 0xEB)); // U double acute
    QVERIFY(!is_blank(glyph_at(font, 104)));
}

QTEST_APPLESS_MAIN(TestPfConverter)
#include "test_pf_converter.moc"
