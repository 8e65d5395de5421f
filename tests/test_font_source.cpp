// The text source format of the shipped fonts: what a source compiles to, and
// that every fault is reported with its line instead of giving a wrong font.

#include "font_source.h"

#include <QTest>

using namespace tvc;

// Feeds short literal sources to parse_font_source and checks the name, font bytes and errors it
// returns, then sends a whole font through write_font_source and back. The faults are a table:
// faults_name_their_line_data holds one source per row, and QtTest runs faults_name_their_line
// once for each of them. The tests share nothing but the constant GLYPH_A, so they can run in any
// order.
class TestFontSource : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void rows_become_row_bytes();
    void comments_blank_lines_and_line_ends();
    void faults_name_their_line_data();
    void faults_name_their_line();
    void every_fault_is_reported();
    void decompiled_source_compiles_back();
};

// There is no font line in it, so a test has to put one in front. The first and third rows begin
// with '#', which opens a comment elsewhere in a source, so they also show that a glyph's rows are
// read as pixels.
static const char* const GLYPH_A = "[33] A\n"
                                   "#......#\n"
                                   "...##...\n"
                                   "########\n"
                                   "........\n"
                                   "........\n"
                                   "........\n"
                                   "........\n"
                                   ".......#\n";

void TestFontSource::rows_become_row_bytes() {
    const FontSource src = parse_font_source(QString::fromUtf8("font T\n") + GLYPH_A);
    QVERIFY(src.ok());
    QCOMPARE(src.name, QStringLiteral("T"));
    const Glyph a = glyph_at(src.font, 33);
    QCOMPARE(a[0], std::uint8_t{0x81}); // column 0 is bit 7
    QCOMPARE(a[1], std::uint8_t{0x18});
    QCOMPARE(a[2], std::uint8_t{0xFF});
    QCOMPARE(a[7], std::uint8_t{0x01});
    // A glyph stored a second time, or under a wrong slot, would leave pixels in one of the other
    // slots.
    for (int slot = 0; slot < GLYPH_COUNT; ++slot)
        if (slot != 33)
            QVERIFY2(is_blank(glyph_at(src.font, slot)), "an unlisted slot is blank");
}

void TestFontSource::comments_blank_lines_and_line_ends() {
    // Windows line ends, trailing blanks, comments and blank lines between
    // glyphs, and a UTF-8 name after the slot are all fine.
    QString text = QStringLiteral("# a comment\r\nfont T   \r\n\r\n# another\r\n[96] á\r\n");
    // The two blanks before the line end must be dropped before the row is measured, or it would
    // count as ten characters and be refused. One lit pixel in column 0 gives 0x80.
    for (int r = 0; r < 8; ++r)
        text += QStringLiteral("#.......  \r\n");
    text += QStringLiteral("\r\n\r\n[0] space\r\n");
    for (int r = 0; r < 8; ++r)
        text += QStringLiteral("........\r\n");
    const FontSource src = parse_font_source(text);
    // errors[0] may only be read when there is an error, because QVERIFY2 can evaluate its message
    // even when the check passes.
    QVERIFY2(src.ok(), src.errors.empty() ? "" : qPrintable(src.errors[0].message));
    QCOMPARE(glyph_at(src.font, 96), (Glyph{0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80}));
}

void TestFontSource::faults_name_their_line_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("says");

    // Each row is nine characters with its line end, so left(36) below cuts out four rows and
    // left(27) three.
    const QString rows7 = QStringLiteral("........\n").repeated(7);
    const QString rows8 = QStringLiteral("........\n").repeated(8);
    QTest::newRow("slot listed twice")
        << "font T\n[5] x\n" + rows8 + "[5] y\n" + rows8 << 11 << "a(z) 2. sorban";
    QTest::newRow("row too short")
        << "font T\n[5] x\n" + rows7.left(36) + ".......\n" + rows7.left(27) << 7 << "7 karakter";
    QTest::newRow("row too long") << "font T\n[5] x\n.........\n" + rows7 << 3 << "9 karakter";
    QTest::newRow("bad character") << "font T\n[5] x\n" + rows7 + "...x....\n"
                                   << 10 << "'x' a(z) 4. oszlopban";
    QTest::newRow("glyph cut short by the next header")
        << "font T\n[5] x\n" + rows7 + "[6] y\n" + rows8 << 2 << "csak 7 sora";
    QTest::newRow("blank line inside a glyph") << "font T\n[5] x\n\n" + rows8 << 2 << "csak 0 sora";
    QTest::newRow("glyph cut short by the end") << "font T\n[5] x\n" + rows7 << 2 << "csak 7 sora";
    QTest::newRow("ninth row") << "font T\n[5] x\n" + rows8 + "..#.....\n" << 11 << "glifen kívül";
    // After eight rows the glyph is complete, yet a ninth row that starts like a comment must
    // still be reported and not skipped.
    QTest::newRow("ninth row starting with #") << "font T\n[5] x\n" + rows8 + "#.......\n"
                                               << 11 << "glifen kívül";
    QTest::newRow("slot out of range") << "font T\n[128] x\n" + rows8 << 2 << "'128'";
    // QString's own number conversion accepts a plus sign, so the parser has to be stricter than
    // that.
    QTest::newRow("slot not a number") << "font T\n[+5] x\n" + rows8 << 2 << "'+5'";
    QTest::newRow("header without bracket") << "font T\n[5 x\n" + rows8 << 2 << "']'";
    QTest::newRow("unknown line") << "font T\nglyph 5\n" << 2 << "ismeretlen sor";
    QTest::newRow("no font line") << "[5] x\n" + rows8 << 1 << "'font NÉV'";
    QTest::newRow("font line after a glyph") << "[5] x\n" + rows8 + "font T\n"
                                             << 10 << "első glif előtt";
}

void TestFontSource::faults_name_their_line() {
    QFETCH(QString, text);
    QFETCH(int, line);
    QFETCH(QString, says);
    const FontSource src = parse_font_source(text);
    QVERIFY(!src.ok());
    // One error with the right line and the right words is enough, since a broken source may give
    // further errors after the first.
    bool found = false;
    for (const SourceError& e : src.errors)
        found = found || (e.line == line && e.message.contains(says));
    // QVERIFY would only say that found is false, so the errors that did come are printed first.
    if (!found)
        for (const SourceError& e : src.errors)
            qWarning("%d: %s", e.line, qPrintable(e.message));
    QVERIFY(found);
}

void TestFontSource::every_fault_is_reported() {
    const QString rows8 = QStringLiteral("........\n").repeated(8);
    const QString text = "font T\n[1] a\n" + rows8.left(27) + "..x.....\n" + rows8.left(36) +
                         "[1] b\n" + rows8 + "[200] c\n" + rows8;
    const FontSource src = parse_font_source(text);
    QCOMPARE(src.errors.size(), std::size_t{3});
    QCOMPARE(src.errors[0].line, 6);
    QCOMPARE(src.errors[1].line, 11);
    QCOMPARE(src.errors[2].line, 20);
}

void TestFontSource::decompiled_source_compiles_back() {
    FontData font{};
    // Modulo 256, row r of slot s is 41s + 37r. As 41 is odd, the first rows of all 128 slots
    // differ, so swapped slots would show.
    for (std::size_t i = 0; i < font.size(); ++i)
        font[i] = static_cast<std::uint8_t>((i * 37 + i / 8) & 0xFF);
    set_glyph_at(font, 95, Glyph{}); // a blank slot is written too
    const QString text = write_font_source(font, QStringLiteral("Minta"));
    const FontSource src = parse_font_source(text);
    QVERIFY(src.ok());
    QCOMPARE(src.name, QStringLiteral("Minta"));
    QVERIFY(src.font == font);
    // The line end in front makes sure that the header starts a line.
    QVERIFY(text.contains(QStringLiteral("\n[0] space\n")));
    QVERIFY(text.contains(QStringLiteral("\n[95] DEL\n")));
    QVERIFY(text.contains(QStringLiteral("\n[101] ő\n")));
}

QTEST_GUILESS_MAIN(TestFontSource)
#include "test_font_source.moc"
