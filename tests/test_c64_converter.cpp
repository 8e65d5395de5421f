// The Commodore 64 conversion: the header test, the upper/lower-case test and
// the letter mapping, on the edge cases of both tests.

#include "formats/tvc/converters.h"
#include "test_support.h"

#include <QTest>

#include <vector>

using namespace tvc;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Character data of n glyphs, each different; glyph c starts with the byte c
// (so code 1 reaches the top row, as in an upper-case set).
Bytes glyphs(int n) {
    Bytes data;
    for (int c = 0; c < n; ++c)
        for (int r = 0; r < 8; ++r)
            data.push_back(static_cast<std::uint8_t>(r == 0 ? c : (c * 13 + r * 29 + 1) & 0xFF));
    return data;
}

// Screen code 1 drawn as a small "a": rows 0 and 1 empty.
Bytes lower_case(Bytes data) {
    const std::uint8_t a[8] = {0x00, 0x00, 0x3C, 0x06, 0x3E, 0x66, 0x3E, 0x00};
    std::copy(a, a + 8, data.begin() + 8);
    return data;
}

Bytes with_code1(Bytes data, std::initializer_list<std::uint8_t> rows) {
    std::copy(rows.begin(), rows.end(), data.begin() + 8);
    return data;
}

Bytes prefixed(std::uint8_t b0, std::uint8_t b1, const Bytes& data) {
    Bytes out(data.size() + 2);
    out[0] = b0;
    out[1] = b1;
    std::copy(data.begin(), data.end(), out.begin() + 2);
    return out;
}

enum class Case { Upper, Lower };

} // namespace

Q_DECLARE_METATYPE(Bytes)
Q_DECLARE_METATYPE(Case)

class TestC64Converter : public QObject {
    Q_OBJECT
private slots:
    void mapping_data();
    void mapping();
    void lower_case_set_of_80_glyphs();
    void real_sets_data();
    void real_sets();
};

void TestC64Converter::mapping_data() {
    QTest::addColumn<Bytes>("input");
    QTest::addColumn<int>("skip");
    QTest::addColumn<Case>("letters");

    const Bytes set256 = glyphs(256);
    QTest::newRow("2050 bytes with load address $3800")
        << prefixed(0x00, 0x38, set256) << 2 << Case::Upper;
    Bytes nonzero_first = set256;
    nonzero_first[0] = 0x01;
    nonzero_first[1] = 0x38;
    QTest::newRow("2048 bytes starting with a non-zero byte are read whole")
        << nonzero_first << 0 << Case::Upper;
    QTest::newRow("1026 bytes drop any first two")
        << prefixed(0xFF, 0x12, glyphs(128)) << 2 << Case::Upper;
    const Bytes set128 = glyphs(128);
    QTest::newRow("1024 bytes beginning 00 08 lose them all the same")
        << prefixed(0x00, 0x08, Bytes(set128.begin() + 2, set128.end())) << 2 << Case::Upper;
    // 2048 bytes leave no remainder, so only the first two bytes decide.
    const std::uint8_t listed[] = {0x08, 0x10, 0x18, 0x20, 0x28, 0x30, 0x38, 0x40,
                                   0x50, 0x60, 0x70, 0x80, 0x90, 0xA0, 0xC0, 0xE0};
    const std::uint8_t unlisted[] = {0x00, 0x07, 0x09, 0x48, 0x58, 0xB0, 0xD0, 0xF0, 0xFF};
    Bytes fake = set256;
    fake[0] = 0x00;
    for (const std::uint8_t high : listed) {
        fake[1] = high;
        QTest::addRow("headerless data that looks like $%02X00 is read two bytes late", high)
            << fake << 2 << Case::Upper;
    }
    for (const std::uint8_t high : unlisted) {
        fake[1] = high;
        QTest::addRow("00 %02X is no load address", high) << fake << 0 << Case::Upper;
    }
    fake[0] = 0x08;
    fake[1] = 0x00;
    QTest::newRow("08 00 is the wrong byte order") << fake << 0 << Case::Upper;
    QTest::newRow("empty") << Bytes{} << 0 << Case::Upper;
    QTest::newRow("one byte") << Bytes{0x00} << 0 << Case::Upper;
    QTest::newRow("two bytes are a header and no glyph") << Bytes{0x00, 0x38} << 2 << Case::Upper;
    QTest::newRow("one glyph gives only the at sign") << glyphs(1) << 0 << Case::Upper;
    QTest::newRow("a trailing part glyph is ignored")
        << prefixed(0x00, 0x38, Bytes(set256.begin(), set256.begin() + 511)) << 2 << Case::Upper;

    QTest::newRow("lower-case set of 256")
        << prefixed(0x00, 0x20, lower_case(set256)) << 2 << Case::Lower;
    QTest::newRow("66 glyphs are enough for lower case")
        << lower_case(glyphs(66)) << 0 << Case::Lower;
    QTest::newRow("65 glyphs are not") << lower_case(glyphs(65)) << 0 << Case::Upper;
    QTest::newRow("512-byte set never counts as lower case")
        << lower_case(glyphs(64)) << 0 << Case::Upper;
    QTest::newRow("code 1 starting in row 1")
        << with_code1(set256, {0, 0x18, 0x3C, 0x66, 0x7E, 0x66, 0x66, 0}) << 0 << Case::Upper;
    QTest::newRow("code 1 blank in rows 2..6, row 7 is not looked at")
        << with_code1(set256, {0, 0, 0, 0, 0, 0, 0, 0xFF}) << 0 << Case::Upper;
    QTest::newRow("code 1 with only row 6 set")
        << with_code1(set256, {0, 0, 0, 0, 0, 0, 0x10, 0}) << 0 << Case::Lower;
    // A capital A drawn from row 2 down: the set is taken for a lower-case
    // one, and the capitals come from the (inverted) upper half.
    QTest::newRow("upper-case set whose A leaves rows 0 and 1 empty")
        << prefixed(0x00, 0x38, with_code1(set256, {0, 0, 0x18, 0x3C, 0x66, 0x7E, 0x66, 0x66})) << 2
        << Case::Lower;
}

// The expected font is built from the row's header size and case: slot s
// takes screen code s+32 (0..31), code 0 (32), the letter codes (33..58,
// 65..90) or nothing, and every code must lie inside the data.
void TestC64Converter::mapping() {
    QFETCH(Bytes, input);
    QFETCH(int, skip);
    QFETCH(Case, letters);
    const Bytes data(input.begin() + std::min<std::size_t>(skip, input.size()), input.end());
    const int n = static_cast<int>(data.size() / 8);
    auto code_glyph = [&](int code) {
        Glyph g{};
        if (code < n)
            std::copy_n(data.begin() + code * 8, 8, g.begin());
        return g;
    };
    FontData expected{};
    for (int s = 0; s < 32; ++s)
        set_glyph_at(expected, s, code_glyph(s + 32));
    set_glyph_at(expected, 32, code_glyph(0));
    for (int k = 1; k <= 26; ++k) {
        const bool upper_from_high = letters == Case::Lower && 64 + k < n;
        set_glyph_at(expected, 32 + k, code_glyph(upper_from_high ? 64 + k : k));
        set_glyph_at(expected, 64 + k, code_glyph(k));
    }

    const FontData font = convert_64c_data(input);
    QCOMPARE(font, expected);
    // The loader's bounded form: the first bytes and the whole length.
    const std::size_t prefix = std::min(input.size(), C64_PREFIX_BYTES);
    QCOMPARE(convert_64c_data(std::span(input).first(prefix), input.size()), font);
}

void TestC64Converter::lower_case_set_of_80_glyphs() {
    const Bytes data = lower_case(glyphs(80));
    const FontData font = convert_64c_data(data);
    auto code_glyph = [&](int code) {
        return glyph_at(font_from_bytes(std::span(data).subspan(code * 8)), 0);
    };
    QCOMPARE(glyph_at(font, 'A' - 32), code_glyph(65));
    QCOMPARE(glyph_at(font, 'O' - 32), code_glyph(79));
    QCOMPARE(glyph_at(font, 'P' - 32), code_glyph(16));
    QCOMPARE(glyph_at(font, 'Z' - 32), code_glyph(26));
    QCOMPARE(glyph_at(font, 'a' - 32), code_glyph(1));
}

// Real-world sets (tests/data/real/README.md says where each comes from).
void TestC64Converter::real_sets_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("skip");
    QTest::addColumn<int>("capital_a_code");
    QTest::newRow("upper-case set with load address") << QStringLiteral("1-writer.64c") << 2 << 1;
    QTest::newRow("no load address though it starts with 00 00")
        << QStringLiteral("zak-supervisor_charset.bin") << 0 << 1;
    QTest::newRow("raw 2048 bytes") << QStringLiteral("snake.64c") << 0 << 1;
}

void TestC64Converter::real_sets() {
    QFETCH(QString, name);
    QFETCH(int, skip);
    QFETCH(int, capital_a_code);
    const Bytes input = fixture_bytes("real/64c/" + name);
    const FontData font = convert_64c_data(input);
    auto code_glyph = [&](int code) {
        return glyph_at(font_from_bytes(std::span(input).subspan(skip + code * 8)), 0);
    };
    QCOMPARE(glyph_at(font, 'A' - 32), code_glyph(capital_a_code));
    QCOMPARE(glyph_at(font, 'a' - 32), code_glyph(1));
    QCOMPARE(glyph_at(font, '0' - 32), code_glyph('0'));
}

QTEST_APPLESS_MAIN(TestC64Converter)
#include "test_c64_converter.moc"
