// The name of the array (C, header) and of the label (assembler) comes from
// the output file's name, made a valid identifier for both kinds of tools;
// the written text carries it and reads back to the same font.

#include "formats/tvc/converters.h"
#include "formats/tvc/font_source_text.h"

#include <QTest>

using namespace tvc;

// Checks how a file name becomes an identifier, which names count as valid, and the source text
// written under such a name. The first two agree through the tables: each identifier expected from
// a path must also pass the validity check, so both sides share one idea of reserved words and
// length. The last test writes a font under a given name, looks for that name in whole lines and
// reads the C forms back to the same bytes.
class TestSourceIdentifier : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void name_from_the_file_data();
    void name_from_the_file();
    void valid_names_data();
    void valid_names();
    void text_carries_the_name_data();
    void text_carries_the_name();
};

void TestSourceIdentifier::name_from_the_file_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("identifier");
    QTest::newRow("dash") << "out/my-font.h"
                          << "my_font";
    QTest::newRow("every extension goes") << "font.h.gz"
                                          << "font";
    QTest::newRow("leading digit") << "8x8.asm"
                                   << "font_8x8";
    QTest::newRow("C keyword") << "static.c"
                               << "static_font";
    QTest::newRow("Z80 register, any case") << "HL.asm"
                                            << "HL_font";
    QTest::newRow("accents dropped") << "betűk ő.h"
                                     << "betuk_o";
    QTest::newRow("leading dots begin no extension") << ".hidden.c"
                                                     << "hidden";
    QTest::newRow("nothing usable") << "---.c"
                                    << "tvc_font";
    // The leading dot begins no extension, so `c` is what remains; like `HL` above, it is the name
    // of a Z80 register and gets the suffix.
    QTest::newRow("only an extension") << ".c"
                                       << "c_font";
    // 70 letters are cut to 63, which still passes the validity check; the table further down
    // shows 64 being refused.
    QTest::newRow("long name cut to 63")
        << QString(70, QLatin1Char('a')) + ".c" << QString(63, QLatin1Char('a'));
}

void TestSourceIdentifier::name_from_the_file() {
    QFETCH(QString, path);
    QFETCH(QString, identifier);
    QCOMPARE(source_identifier_for(path), identifier);
    QVERIFY(is_source_identifier(identifier));
}

void TestSourceIdentifier::valid_names_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("valid");
    QTest::newRow("plain") << "tvc_font" << true;
    QTest::newRow("underscore first") << "_font2" << true;
    QTest::newRow("digit first") << "2font" << false;
    QTest::newRow("dash") << "my-font" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("keyword") << "int" << false;
    QTest::newRow("directive, upper case") << "DB" << false;
    QTest::newRow("accented letter") << "betű" << false;
    QTest::newRow("64 characters") << QString(64, QLatin1Char('x')) << false;
}

void TestSourceIdentifier::valid_names() {
    QFETCH(QString, name);
    QFETCH(bool, valid);
    QCOMPARE(is_source_identifier(name), valid);
}

void TestSourceIdentifier::text_carries_the_name_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("C") << int(SourceKind::CSource)
                       << QStringList{"const unsigned char my_font[1024] = {"};
    QTest::newRow("header") << int(SourceKind::CHeader)
                            << QStringList{"#ifndef MY_FONT_H", "#define MY_FONT_H",
                                           "static const unsigned char my_font[1024] = {"};
    QTest::newRow("assembler") << int(SourceKind::Z80Asm) << QStringList{"my_font:"};
}

void TestSourceIdentifier::text_carries_the_name() {
    QFETCH(int, kind);
    QFETCH(QStringList, expected);
    FontData font{};
    // 7 is odd, so the products modulo 256 run through all 256 byte values in each 256 bytes, and
    // a value written or read wrongly shows.
    for (std::size_t i = 0; i < font.size(); ++i)
        font[i] = static_cast<std::uint8_t>(i * 7);
    const QString text = QString::fromUtf8(
        font_source_text(font, static_cast<SourceKind>(kind), QStringLiteral("my_font")));
    const QStringList lines = text.split(QLatin1Char('\n'));
    // Lines are compared whole, so the array size and the `static` of the header form are checked
    // along with the name.
    for (const QString& line : expected)
        QVERIFY2(lines.contains(line), qPrintable(line));
    // `tvc_font` is the name given when a path offers nothing usable; finding it here would mean
    // that some part of the text ignores the name passed in.
    QVERIFY(!text.contains(QLatin1String("tvc_font")));
    // convert_c_source_data() reads C text, so the assembler form is checked by its label alone.
    if (kind != int(SourceKind::Z80Asm))
        QCOMPARE(convert_c_source_data(text), font);
}

QTEST_MAIN(TestSourceIdentifier)
#include "test_source_identifier.moc"
