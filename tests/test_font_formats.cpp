// The table of font formats: what a path's extension picks on input and on
// output, that the rows agree with one another, and that every writer's file
// reads back through the loader to the font it was written from.

#include "formats/loader/font_file.h"
#include "formats/loader/font_formats.h"
#include "test_support.h"

#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using namespace tvc;

namespace {

// Turns a null row, which the lookups return when no row matches, into "(none)", so a data table
// can state "no match" as plain text and a failed comparison prints names rather than addresses.
QString name_of(const FontFormat* row) {
    return row ? row->name : QStringLiteral("(none)");
}

} // namespace

// Qt Test runs the private slots as tests, and a slot whose name ends in _data fills the table for
// the slot of the same name without that ending. Renaming one of a pair without the other cuts the
// test off from its rows.
class TestFontFormats : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void input_format_data();
    void input_format();
    void output_format_data();
    void output_format();
    void rows_agree_with_one_another();
    void every_writer_reads_back_data();
    void every_writer_reads_back();
};

void TestFontFormats::input_format_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("matched");
    QTest::newRow("raw font") << "fonts/a.fnt"
                              << "tvc"
                              << ".fnt";
    // The matched extension comes back in the row's own lower-case spelling, not as typed: "A.BIN"
    // gives ".bin".
    QTest::newRow("any case") << "A.BIN"
                              << "tvc"
                              << ".bin";
    // Reading and writing choose rows separately. Here ".h" goes to the row "c", while
    // output_format expects the same extension to pick the row "h".
    QTest::newRow("a header is read as C source") << "font.h"
                                                  << "c"
                                                  << ".h";
    QTest::newRow("a picture") << "sheet.JPEG"
                               << "png"
                               << ".jpeg";
    QTest::newRow("an extension no row names") << "font.dat"
                                               << "(none)"
                                               << "";
    // Something must stand before the dot. ".pf" is the whole file name here, so it counts as a
    // name without an extension.
    QTest::newRow("a name that is only an extension") << "dir/.pf"
                                                      << "(none)"
                                                      << "";
    // Just the last part of the path is searched, so the ".pf" of the folder must not be taken for
    // the extension of "font".
    QTest::newRow("a dot in the folder only") << "a.pf/font"
                                              << "(none)"
                                              << "";
    QTest::newRow("an assembler source is written, not read") << "font.asm"
                                                              << "(none)"
                                                              << "";
}

void TestFontFormats::input_format() {
    QFETCH(QString, path);
    QFETCH(QString, format);
    QFETCH(QString, matched);
    // Starts empty and is expected to be empty still when no row matches, which is why the
    // "(none)" rows give "" as their third value.
    QString found;
    QCOMPARE(name_of(format_for_input(path, &found)), format);
    QCOMPARE(found, matched);
}

void TestFontFormats::output_format_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("format");
    QTest::newRow("raw font") << "out.fnt"
                              << "tvc";
    QTest::newRow("C source") << "out.C"
                              << "c";
    QTest::newRow("C header") << "out.h"
                              << "h";
    QTest::newRow("assembler") << "out.asm"
                               << "asm";
    QTest::newRow("font sheet") << "out.png"
                                << "png";
    QTest::newRow("a text file is read, not written") << "out.txt"
                                                      << "(none)";
    QTest::newRow("a BMP picture is read, not written") << "out.bmp"
                                                        << "(none)";
    QTest::newRow("a PixelFontEdit font is read, not written") << "out.pf"
                                                               << "(none)";
    QTest::newRow("only an extension") << ".fnt"
                                       << "(none)";
}

void TestFontFormats::output_format() {
    QFETCH(QString, path);
    QFETCH(QString, format);
    QCOMPARE(name_of(format_for_output(path)), format);
}

// One name and one reader per extension, the fields each way of reading
// needs, and the original formats first, in the order of the loader.
void TestFontFormats::rows_agree_with_one_another() {
    QSet<QString> names;
    QSet<QString> read_extensions;
    QSet<QString> write_extensions;
    for (const FontFormat& row : font_formats()) {
        QVERIFY2(!names.contains(row.name), qPrintable(row.name));
        names.insert(row.name);
        // Addresses are compared, so the lookup must return the very row of the table and not an
        // equal copy. The upper-case name also shows that the lookup ignores case.
        QCOMPARE(format_named(row.name.toUpper()), &row);
        QVERIFY2(!row.title.isEmpty() && !row.description.isEmpty(), qPrintable(row.name));
        for (const QStringList* list :
             {&row.extensions, &row.write_extensions, &row.content_claims})
            for (const QString& ext : *list)
                QVERIFY2(ext.startsWith(u'.') && ext == ext.toLower(), qPrintable(ext));
        // Reading and writing keep separate sets, because one extension may be read by one row and
        // written by another, as ".h" is. A clash counts only within the same direction.
        for (const QString& ext : row.extensions) {
            QVERIFY2(!read_extensions.contains(ext), qPrintable(ext + " read by two rows"));
            read_extensions.insert(ext);
        }
        for (const QString& ext : row.write_extensions) {
            QVERIFY2(!write_extensions.contains(ext), qPrintable(ext + " written by two rows"));
            write_extensions.insert(ext);
        }
        // The function pointers must follow the way of reading: convert is set exactly for Prefix
        // rows and read exactly for Foreign rows. A new row that sets one without the other fails
        // here.
        QCOMPARE(row.reading == FontReading::Prefix, row.convert != nullptr);
        QCOMPARE(row.reading == FontReading::Foreign, row.read != nullptr);
        QVERIFY2(row.content_claims.isEmpty() || row.detect, qPrintable(row.name));
        QVERIFY2(row.write_extensions.isEmpty() == !row.writable(), qPrintable(row.name));
        // A content test is optional, but where there is one it has to cope with zero bytes and
        // answer no. Otherwise an empty file would be taken for that format.
        if (row.detect)
            QVERIFY2(!row.detect({}), qPrintable(row.name + " claims an empty file"));
    }
    QStringList first;
    // The order of the first four rows is fixed, and raw_font_format() must be the first row
    // itself, so a new format has to be added after these four.
    for (std::size_t i = 0; i < 4; ++i)
        first << font_formats()[i].name;
    QCOMPARE(first, (QStringList{"tvc", "pf", "64c", "c"}));
    QCOMPARE(&raw_font_format(), &font_formats()[0]);
}

void TestFontFormats::every_writer_reads_back_data() {
    QTest::addColumn<QString>("format");
    for (const FontFormat& row : font_formats())
        if (row.write) // pictures are the sheet's own test
            QTest::newRow(qPrintable(row.name)) << row.name;
}

// A writer whose files the program reads gives back the very font; one that
// only exports (assembler) gives a file that no content test takes for a
// font of another format.
void TestFontFormats::every_writer_reads_back() {
    QFETCH(QString, format);
    // The name comes from the same table in the data slot, so the lookup finds a row and its
    // result is used without a null check.
    const FontFormat& row = *format_named(format);
    QTemporaryDir dir;
    for (const QString& ext : row.write_extensions) {
        const QString path = dir.filePath(QStringLiteral("font") + ext);
        const FontSave save = save_font_content(path, row.write(every_byte_font()));
        QVERIFY2(save.ok, qPrintable(save.status_message));
        const FontFormat* reader = format_for_input(path);
        // For an extension that is not read, such as ".asm", the loader has to fall back to the
        // raw format. Any other result would mean that a content test had claimed the exported
        // text. There is no font to compare in this case, so the loop goes on to the next
        // extension.
        if (!reader || reader->reading == FontReading::None) {
            QCOMPARE(load_font_file(path).format, &raw_font_format());
            continue;
        }
        const FontLoad load = load_font_file(path);
        // A failed check leaves the function at once, so the next line can dereference load.font.
        // Keep this check ahead of the comparison.
        QVERIFY2(load.font, qPrintable(load.status_message));
        QVERIFY2(*load.font == every_byte_font(), qPrintable(path));
        QVERIFY2(load.missing.isEmpty(), qPrintable(load.missing.join(u' ')));
    }
}

// Supplies main() with a QCoreApplication, so the test needs no display. The moc file has to be
// included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestFontFormats)
#include "test_font_formats.moc"
