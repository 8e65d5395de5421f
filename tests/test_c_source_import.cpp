// The C source import: which numbers the two scans take, how their count
// shapes the font, and that a text read in pieces of any size gives exactly
// what the whole text gives.

#include "formats/tvc/c_comment_probe.h"
#include "formats/tvc/c_source_scanner.h"
#include "formats/tvc/converters.h"
#include "test_support.h"

#include <QBuffer>
#include <QRegularExpression>
#include <QStringList>
#include <QTest>

#include <vector>

using namespace tvc;

namespace {

using Values = std::vector<std::uint8_t>;

// The bytes of the literal are kept as they are, so "\xe9" stands for one Latin-1 character. The
// text ends at the first zero byte, so a test row cannot contain one.
QByteArray latin1(const char* text) {
    return QByteArray(text);
}

// Feeds the text in one piece. finish() has to come before values(): the 42 at the end of "7\n42"
// has no next character to end its word, and decimals count only once it is known that the text
// holds no hex value at all.
Values scan_whole(const QByteArray& text) {
    CSourceScanner scanner;
    scanner.feed(std::span(reinterpret_cast<const std::uint8_t*>(text.constData()),
                           static_cast<std::size_t>(text.size())));
    scanner.finish();
    return scanner.values();
}

// Reads the same text through scan_c_source with the given piece size. finish() is not called
// here, so scan_c_source has to leave the values final. QBuffer works on the array it is given,
// hence a copy that is declared before the device and outlives it.
Values scan_in_pieces(const QByteArray& text, std::size_t chunk) {
    QByteArray copy = text;
    QBuffer device(&copy);
    device.open(QIODevice::ReadOnly);
    CSourceScanner scanner;
    // The helper returns a value, so QVERIFY, which leaves the function by a bare return, cannot
    // be used. qFatal ends the whole run instead.
    if (!scan_c_source(device, scanner, chunk))
        qFatal("reading a buffer failed");
    return scanner.values();
}

// Gives 3, 10, 17 and so on. As 7 is odd, a run of 256 values holds every byte value once, so the
// longer decimal texts mix words of one, two and three digits.
Values pattern_values(int count) {
    Values values;
    for (int i = 0; i < count; ++i)
        values.push_back(static_cast<std::uint8_t>((i * 7 + 3) % 256));
    return values;
}

// The byte that the fixture fonts hold in row r of slot s.
std::uint8_t fixture_byte(int s, int r) {
    // Slot 0 starts with 5, slot 1 with 42, and row 1 of slot 1 is 42 + 11 = 53. The font fixtures
    // hold these numbers as text, so the formula and those files can only change together.
    return static_cast<std::uint8_t>((s * 37 + r * 11 + 5) & 0xFF);
}

// Slots in ascending order and the rows of each slot from 0 up, the order in which the numbers
// stand in the font fixtures.
Values fixture_font_values() {
    Values values;
    for (int s = 0; s < GLYPH_COUNT; ++s)
        for (int r = 0; r < GLYPH_ROWS; ++r)
            values.push_back(fixture_byte(s, r));
    return values;
}

// The two scans written as regular expressions, for comparison only.
Values scan_by_regex(const QByteArray& bytes) {
    // Latin-1 gives one character for each byte, so the codes in the patterns below are the byte
    // values themselves.
    const QString text = QString::fromLatin1(bytes);
    Values values;
    static const QRegularExpression hex(QStringLiteral("0x[0-9a-fA-F]{2}"));
    // The search goes on behind each match: "0x1234" gives 0x12 and leaves "34". A failed start
    // moves on by a single character, so "0x0x41" still gives 0x41. mid(2) drops the "0x" before
    // the conversion.
    for (auto it = hex.globalMatch(text); it.hasNext();)
        values.push_back(
            static_cast<std::uint8_t>(it.next().captured().mid(2).toUInt(nullptr, 16)));
    // One hex value anywhere is enough to leave the decimals out.
    if (!values.empty())
        return values;
    // By default \w matches ASCII only, so the Latin-1 letters and number characters are listed by
    // code. The gaps at D7 and F7 are the multiplication and division signs, which separate
    // numbers.
    static const QString word = QStringLiteral(
        "[0-9A-Za-z_\\x{AA}\\x{B2}\\x{B3}\\x{B5}\\x{B9}\\x{BA}\\x{BC}-\\x{BE}\\x{C0}-\\x{D6}"
        "\\x{D8}-\\x{F6}\\x{F8}-\\x{FF}]");
    // No word character may touch the digits on either side. In "1234" the match 123 fails on the
    // 4, the shorter 12 and 1 fail on the digit that follows, and later starts fail on the digit
    // before them, so nothing is taken. arg() fills both places marked %1.
    static const QRegularExpression decimal(QStringLiteral("(?<!%1)[0-9]{1,3}(?!%1)").arg(word));
    for (auto it = decimal.globalMatch(text); it.hasNext();) {
        const unsigned v = it.next().captured().toUInt();
        // Three digits reach up to 999. Without this test the cast would turn 256 into 0 instead
        // of dropping it.
        if (v <= 255)
            values.push_back(static_cast<std::uint8_t>(v));
    }
    return values;
}

// Short texts over an alphabet dense in the characters that matter.
const QByteArray DENSE = QByteArray("0x1aF9_ ,;\n") + "\xe9\xd7\xb2\xaa" + "xX0";
// Longer ones where digits are rare, so that long stretches without any lie
// between them.
const QByteArray SPARSE =
    QByteArray("qwrtyuiopsdghjklzvnm QWRTYUIOP,;_\n") + "\xe9\xaa\xd7\xb2" + "0x19aF";

// The seed is taken by reference and moves on with every character, so successive calls give
// different texts while a fixed first seed gives the same series in each run. The unsigned
// arithmetic wraps at 32 bits by definition. The alphabet must not be empty, as its size is the
// divisor.
QByteArray random_text(quint32& seed, int length, const QByteArray& alphabet = DENSE) {
    QByteArray text;
    for (int i = 0; i < length; ++i) {
        seed = seed * 1664525u + 1013904223u;
        // The low bits of such a generator repeat after a few steps, so the upper half of the seed
        // picks the character.
        text += alphabet[static_cast<qsizetype>((seed >> 16) % alphabet.size())];
    }
    return text;
}

// Our own sources, and real-world ones (tests/data/real/README.md says
// where each comes from), as paths under tests/data.
const QStringList SOURCE_FIXTURES = {
    QStringLiteral("formats/hex_font.c"),
    QStringLiteral("formats/decimal_font.h"),
    QStringLiteral("formats/latin1_mixed.txt"),
    QStringLiteral("formats/oled_macro_mixed.h"),
    QStringLiteral("real/csource/cli_ncurses.c"),
    QStringLiteral("real/csource/font8x8_basic.h"),
    QStringLiteral("real/csource/font8x8_ext_latin.h"),
    QStringLiteral("real/csource/font_8x8.c"),
    QStringLiteral("real/csource/pspsdk_msx_font.c"),
    QStringLiteral("real/csource/seabios8x8.h"),
};

} // namespace

// Needed for test data columns of this type. It specialises a Qt template, so it has to stand
// outside the unnamed namespace.
Q_DECLARE_METATYPE(Values)

class TestCSourceImport : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls each _data slot first and then runs the slot of the same name once for every
    // row it added.
    void hex_scan_data();
    void hex_scan();
    void decimal_scan_data();
    void decimal_scan();
    void font_by_value_count_data();
    void font_by_value_count();
    void text_outside_latin1_data();
    void text_outside_latin1();
    void fixtures_data();
    void fixtures();
    void every_split_point_data();
    void every_split_point();
    void chunked_equals_whole_data();
    void chunked_equals_whole();
    void hex_scan_stops_at_2048();
    void agrees_with_regular_expressions();
    void comment_probe_agrees_with_comment_spans();
};

void TestCSourceImport::hex_scan_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<Values>("values");
    QTest::newRow("a list") << latin1("0x3C, 0x66") << Values{0x3C, 0x66};
    QTest::newRow("three digits take two") << latin1("0xabc") << Values{0xAB};
    QTest::newRow("the rest of a long literal is no match") << latin1("0x1234") << Values{0x12};
    QTest::newRow("no boundary before") << latin1("10x41") << Values{0x41};
    QTest::newRow("comments count") << latin1("/* 0xFF */") << Values{0xFF};
    QTest::newRow("a failed candidate's zero starts the next") << latin1("0x0x41") << Values{0x41};
    QTest::newRow("a zero before the zero") << latin1("00x41") << Values{0x41};
    // Without a hex match the decimal scan decides, and it takes nothing here either: the 0 and
    // the 7 both touch the letter x.
    QTest::newRow("one digit only") << latin1("0x7") << Values{};
    QTest::newRow("capital X") << latin1("0X3C") << Values{};
    QTest::newRow("inside identifiers and strings")
        << latin1("a0x1fz \"0x2E\"") << Values{0x1F, 0x2E};
    QTest::newRow("no overlap") << latin1("0x000x11") << Values{0x00, 0x11};
    QTest::newRow("a non-hex second digit") << latin1("0x4g 0xg4") << Values{};
    // A candidate still open when the text ends is dropped, and the value found before it stays.
    QTest::newRow("cut at the end") << latin1("0x41 0x") << Values{0x41};
    QTest::newRow("decimals are ignored once hex is found") << latin1("{0x3C, 60}") << Values{0x3C};
    QTest::newRow("a hex value after decimals") << latin1("1, 2, 3, 0x10") << Values{0x10};
}

void TestCSourceImport::hex_scan() {
    QFETCH(QByteArray, text);
    QFETCH(Values, values);
    QCOMPARE(scan_whole(text), values);
}

void TestCSourceImport::decimal_scan_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<Values>("values");
    QTest::newRow("four digits and above 255 dropped")
        << latin1("font[2048] = {60, 102, 256}") << Values{60, 102};
    QTest::newRow("leading zero is not octal") << latin1("012") << Values{12};
    QTest::newRow("minus sign") << latin1("-1") << Values{1};
    QTest::newRow("decimal point") << latin1("1.5") << Values{1, 5};
    QTest::newRow("commas") << latin1("1,2,3") << Values{1, 2, 3};
    QTest::newRow("digits glued to letters") << latin1("8x8, uint8_t, a_12, x12") << Values{};
    // The literal is cut after the escape because a hex escape takes in every hex digit that
    // follows it: "\xe912" would be read as one character code.
    QTest::newRow("e acute is a word character") << latin1("\xe9"
                                                           "12 12\xe9")
                                                 << Values{};
    QTest::newRow("superscript two and ordinal are word characters") << latin1("\xb2"
                                                                               "1 \xaa"
                                                                               "2 3\xba")
                                                                     << Values{};
    QTest::newRow("multiplication and division signs are not") << latin1("\xd7"
                                                                         "12\xd7 \xf7"
                                                                         "7\xb7"
                                                                         "8")
                                                               << Values{12, 7, 8};
    QTest::newRow("capital X literal") << latin1("0X3C") << Values{};
    // 000 has three digits and counts as 0, while 256 and 999 have the right length and fail on
    // their size.
    QTest::newRow("bounds of a byte") << latin1("0 255 000 256 999") << Values{0, 255, 0};
    QTest::newRow("runs up to the end of the text") << latin1("7\n42") << Values{7, 42};
    QTest::newRow("whitespace and control bytes separate") << latin1("1\t2\r\n3\x01"
                                                                     "4")
                                                           << Values{1, 2, 3, 4};
    QTest::newRow("no number at all") << latin1("int main(void) { return; }") << Values{};
}

void TestCSourceImport::decimal_scan() {
    QFETCH(QByteArray, text);
    QFETCH(Values, values);
    QCOMPARE(scan_whole(text), values);
}

void TestCSourceImport::font_by_value_count_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("hex");
    // 1000 values fill slots 0..124; 1024 are a raw font; 2048 a ROM font.
    for (const int count : {0, 1, 1000, 1023, 1024, 1025, 2047, 2048, 2100})
        for (const bool hex : {false, true})
            QTest::addRow("%d %s values", count, hex ? "hex" : "decimal") << count << hex;
}

// Writes the same values in both notations and expects the same font, so only the count may decide
// the layout, not the way the numbers are written.
void TestCSourceImport::font_by_value_count() {
    QFETCH(int, count);
    QFETCH(bool, hex);
    const Values values = pattern_values(count);
    // The brackets stay empty because a size of up to three digits, such as 1, would itself be
    // read as a decimal value.
    QByteArray text = "const unsigned char font[] = {";
    // Hex values are padded to two digits: 3 has to become 0x03, since 0x3 is no match.
    for (const auto v : values)
        text += (hex ? QByteArray("0x") + QByteArray::number(v, 16).rightJustified(2, '0')
                     : QByteArray::number(v)) +
                ",\n";
    text += "};";

    FontData expected{};
    // Everything after the first 2048 values is ignored, so 2100 values must give the same font as
    // 2048.
    if (count >= 2048) {
        expected = convert_pf_data(std::span(values).first(2048));
        QCOMPARE(glyph_at(expected, 0),
                 glyph_at(font_from_bytes(std::span(values).subspan(256)), 0));
    } else {
        expected = font_from_bytes(values);
    }
    QCOMPARE(convert_c_source_data(QString::fromLatin1(text)), expected);
}

void TestCSourceImport::text_outside_latin1_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<Values>("values");
    // Characters no file can hold keep their kind: a letter joins the word,
    // a symbol separates, neither is a digit.
    QTest::newRow("o double acute is a letter") << QStringLiteral("\u0151"
                                                                  "12 5")
                                                << Values{5};
    QTest::newRow("euro sign separates") << QStringLiteral("\u20ac"
                                                           "12\u20ac")
                                         << Values{12};
    // U+0663 is a digit in Unicode, but here it only joins the word. It gives no value of its own,
    // and the 4 that touches it is lost as well.
    QTest::newRow("Arabic-Indic digit is no decimal digit")
        << QStringLiteral("\u0663 4\u0663") << Values{};
    QTest::newRow("fullwidth x is no x") << QStringLiteral("0\uff5841 0x42") << Values{0x42};
}

// The scanner is fed bytes and could not be given these characters, so the test goes through the
// QString entry point. That returns a font, so the expected values are turned into one too.
void TestCSourceImport::text_outside_latin1() {
    QFETCH(QString, text);
    QFETCH(Values, values);
    QCOMPARE(convert_c_source_data(text), font_from_bytes(values));
}

void TestCSourceImport::fixtures_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<Values>("values");
    QTest::newRow("hex array with decimals in its comments")
        << QStringLiteral("formats/hex_font.c") << fixture_font_values();
    // The two array sizes are numbers like any other and take the first two places. The font bytes
    // follow without their last two, which keeps the total at the length of one font.
    Values decimal{128, 8};
    const Values font = fixture_font_values();
    decimal.insert(decimal.end(), font.begin(), font.end() - 2);
    QTest::newRow("decimal array with its declared sizes first")
        << QStringLiteral("formats/decimal_font.h") << decimal;
    QTest::newRow("Latin-1 text with both notations")
        << QStringLiteral("formats/latin1_mixed.txt") << Values{0x3C, 0x41, 0x12, 0x7E};
    // Hex wins, so the data in a comment counts and the decimals do not.
    QTest::newRow("macro declaration, commented-out data, decimals and hex mixed")
        << QStringLiteral("formats/oled_macro_mixed.h")
        << Values{0x00, 0x7C, 0x12, 0x11, 0x12, 0x7C, 0x00, 0x00, 0x7F, 0x49, 0x49,
                  0x36, 0x00, 0x7F, 0x49, 0x49, 0x49, 0x36, 0x00, 0x00, 0xFB};
}

void TestCSourceImport::fixtures() {
    QFETCH(QString, path);
    QFETCH(Values, values);
    QCOMPARE(scan_whole(read_fixture(path)), values);
}

void TestCSourceImport::every_split_point_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("hex split anywhere") << latin1("a 0x41 0x0x7f 00x12 0x1234 0x7");
    QTest::newRow("decimal words split anywhere") << latin1("12 255 1234 x12 \xe9"
                                                            "3 7\xd7"
                                                            "8 9");
}

// Two pieces, cut at every position: a match or word across the cut, and the
// character just before the cut deciding a word boundary.
void TestCSourceImport::every_split_point() {
    QFETCH(QByteArray, text);
    const Values whole = scan_whole(text);
    const auto* data = reinterpret_cast<const std::uint8_t*>(text.constData());
    // The limits are included, so the first piece is empty at cut 0 and the second at the last
    // cut. An empty feed must not end a word or a match.
    for (qsizetype cut = 0; cut <= text.size(); ++cut) {
        CSourceScanner scanner;
        scanner.feed(std::span(data, static_cast<std::size_t>(cut)));
        scanner.feed(std::span(data + cut, static_cast<std::size_t>(text.size() - cut)));
        scanner.finish();
        // The message names the cut, which a plain comparison of the two lists would not show.
        QVERIFY2(scanner.values() == whole, qPrintable(QStringLiteral("cut at %1").arg(cut)));
    }
}

void TestCSourceImport::chunked_equals_whole_data() {
    QTest::addColumn<QString>("path");
    for (const QString& name : SOURCE_FIXTURES)
        QTest::newRow(qPrintable(name)) << name;
}

void TestCSourceImport::chunked_equals_whole() {
    QFETCH(QString, path);
    const QByteArray bytes = read_fixture(path);
    const Values whole = scan_whole(bytes);
    const FontData font = convert_c_source_data(QString::fromLatin1(bytes));
    // The two ways to a font, from scanned values and from the text as a QString, must agree on
    // the same file.
    QCOMPARE(font_from_c_source_values(whole), font);
    // Pieces of 1, 2 and 3 bytes cut through every "0x41", which is four bytes long. 4093 gives
    // long pieces whose ends do not fall on round offsets.
    for (const std::size_t chunk : {1, 2, 3, 7, 64, 4093})
        QVERIFY2(scan_in_pieces(bytes, chunk) == whole, qPrintable(QString::number(chunk)));
}

// The scanner has to report completion by itself, before any finish(), so that a reader can stop
// early. The value after the limit is 0x02, so a last value of 0x01 shows that it was not taken.
void TestCSourceImport::hex_scan_stops_at_2048() {
    QByteArray text;
    for (int i = 0; i < 2048; ++i)
        text += "0x01,";
    text += "0x02, and whatever follows";
    CSourceScanner scanner;
    const auto* data = reinterpret_cast<const std::uint8_t*>(text.constData());
    scanner.feed(std::span(data, static_cast<std::size_t>(text.size())));
    QVERIFY(scanner.complete());
    QCOMPARE(scanner.values().size(), std::size_t{2048});
    QCOMPARE(scanner.values().back(), std::uint8_t{0x01});
}

void TestCSourceImport::agrees_with_regular_expressions() {
    QList<QByteArray> texts;
    for (const QString& name : SOURCE_FIXTURES)
        texts << read_fixture(name);
    quint32 seed = 1;
    // Lengths run from 1 to 40 here and from 20 to 319 in the sparse texts below.
    for (int i = 0; i < 3000; ++i)
        texts << random_text(seed, 1 + i % 40);
    for (int i = 0; i < 1000; ++i)
        texts << random_text(seed, 20 + i % 300, SPARSE);
    for (const QByteArray& text : texts) {
        // The patterns know no limit, while the scanner stops at C_SOURCE_MAX_VALUES, so the
        // longer list is cut before the comparison.
        Values expected = scan_by_regex(text);
        if (expected.size() > C_SOURCE_MAX_VALUES)
            expected.resize(C_SOURCE_MAX_VALUES);
        QVERIFY2(scan_whole(text) == expected, text.left(80).constData());
    }
}

namespace {

// The hex values inside comments, counted another way: cut the text into
// its comments (outside string and character literals), then take the hex
// pattern within each comment's own text.
std::size_t hex_in_comment_spans(const QByteArray& text) {
    static const QRegularExpression hex(QStringLiteral("0x[0-9a-fA-F]{2}"));
    const auto count_in = [](const QByteArray& comment) {
        std::size_t n = 0;
        for (auto it = hex.globalMatch(QString::fromLatin1(comment)); it.hasNext(); it.next())
            ++n;
        return n;
    };
    std::size_t total = 0;
    // Each branch moves i past what it has consumed. The step may end beyond the text, which the
    // loop condition allows for.
    for (qsizetype i = 0; i < text.size();) {
        const char c = text[i];
        if (c == '"' || c == '\'') {
            // A literal ends at the quote that opened it or at the end of the line. The character
            // after a backslash is skipped, so \" does not close a string.
            for (++i; i < text.size() && text[i] != c && text[i] != '\n'; ++i)
                if (text[i] == '\\')
                    ++i;
            ++i;
        } else if (text.mid(i, 2) == "//") {
            const qsizetype close = text.indexOf('\n', i + 2);
            const qsizetype stop = close < 0 ? text.size() : close;
            total += count_in(text.mid(i + 2, stop - i - 2));
            i = stop + 1;
        } else if (text.mid(i, 2) == "/*") {
            const qsizetype close = text.indexOf("*/", i + 2);
            const qsizetype stop = close < 0 ? text.size() : close;
            total += count_in(text.mid(i + 2, stop - i - 2));
            i = close < 0 ? text.size() : close + 2;
        } else {
            ++i;
        }
    }
    return total;
}

} // namespace

// The probe skips the stretches where nothing can change its state; fed
// whole or a byte at a time it must count what the comments really hold.
void TestCSourceImport::comment_probe_agrees_with_comment_spans() {
    static const QByteArray alphabet = QByteArray("/*\"'\\\n0xA1 ") + "abcdefgh,;";
    // As the scan does, "0x0x41" holds 0x41.
    QList<QByteArray> texts = {"/* 0x0x41 */", "// 00x41 0x4\n0x12", "'/*' 0x41 /* 0x42"};
    quint32 seed = 7;
    for (int i = 0; i < 3000; ++i)
        texts << random_text(seed, 1 + i % 200, alphabet);
    for (const QByteArray& text : texts) {
        const auto* data = reinterpret_cast<const std::uint8_t*>(text.constData());
        // Neither probe gets a closing call, so the count must be right as soon as the last byte
        // has been fed.
        CCommentProbe whole, bytewise;
        whole.feed(std::span(data, static_cast<std::size_t>(text.size())));
        for (qsizetype at = 0; at < text.size(); ++at)
            bytewise.feed(std::span(data + at, 1));
        const std::size_t expected = hex_in_comment_spans(text);
        QVERIFY2(whole.hex_in_comments() == expected, text.constData());
        QVERIFY2(bytewise.hex_in_comments() == expected, text.constData());
    }
}

// No application object is created; the slots here use only core classes that do not need one.
QTEST_APPLESS_MAIN(TestCSourceImport)
#include "test_c_source_import.moc"
