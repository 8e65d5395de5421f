// tvcfont as a font's build script drives it: info and check, the standard
// streams, formats named on the command line, several inputs into a folder,
// and warnings that leave the exit status 0. The real executable on real
// files in a temporary folder.

#include "formats/tvc/font_source_text.h"
#include "model/font_data.h"
#include "test_support.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace tvc;

namespace {

// The test font with the letters ő and Ű and the heart left blank.
FontData font_lacking_three() {
    // Clears slots 101, 113 and 114 of the full font, so 125 of its 128 characters stay drawn and
    // a test can tie a difference to these three.
    FontData font = every_byte_font();
    for (const int slot : {101, 113, 114})
        set_glyph_at(font, slot, Glyph{});
    return font;
}

// What one run left behind. The output stays as raw bytes because it may be binary font data,
// which decoding could change; the error stream is already text, with its line ends and folder
// name evened out by tvcfont().
struct Run {
    // Stays -1 when the program did not start, timed out or crashed. The tests expect 0, 1 or 2,
    // so such a run fails at the status check.
    int status = -1;
    QByteArray out;
    QString err;
    // Windows programs end their message lines in CRLF; the texts are the same.
    QString out_text() const {
        return QString::fromUtf8(out).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    }
};

} // namespace

// The tests build a command line, run it through tvcfont() and compare what came back. Functions
// ending in _data supply the rows for the test of the same name, and Qt Test runs init() before
// every row, so no row finds another's output files in its folder.
class TestTvcfontScripting : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();

    void info_tells_format_glyphs_and_missing_data();
    void info_tells_format_glyphs_and_missing();
    void check_lists_failures_by_slot_data();
    void check_lists_failures_by_slot();
    void standard_streams_data();
    void standard_streams();
    void from_and_to_override_the_extension();
    void several_inputs_into_a_folder();
    void warnings_leave_exit_zero_data();
    void warnings_leave_exit_zero();
    void usage_errors_data();
    void usage_errors();

private:
    // A leading @ stands for the temporary folder, whose name differs from run to run: @/font.fnt
    // becomes the folder's path followed by /font.fnt. Anything else, such as - or --to, passes
    // unchanged.
    QString path(const QString& argument) const {
        return argument.startsWith(u'@') ? m_dir->path() + argument.mid(1) : argument;
    }
    Run tvcfont(const QStringList& arguments, const QByteArray& input = {}) const;
    QByteArray read(const QString& argument) const;
    void write(const QString& argument, const QByteArray& content) const;

    std::unique_ptr<QTemporaryDir> m_dir;
};

// Runs the program to its end. The arguments go over as a list without a shell, so an empty name
// still arrives as an argument of its own.
Run TestTvcfontScripting::tvcfont(const QStringList& arguments, const QByteArray& input) const {
    QStringList expanded;
    for (const QString& a : arguments)
        expanded << path(a);
    QProcess process;
    process.start(QStringLiteral(TVCFONT_PATH), expanded);
    process.write(input);
    // Gives the program the end of its input. Without this, a run that reads its standard input to
    // the end would wait until the 60 seconds ran out.
    process.closeWriteChannel();
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return {};
    // Only the error text gets the folder turned back into @ here. The output may be binary, so
    // the tests that read it as text do that themselves.
    return {process.exitCode(), process.readAllStandardOutput(),
            QString::fromUtf8(process.readAllStandardError())
                .replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                .replace(m_dir->path(), "@")};
}

// A file that cannot be opened reads as empty, so comparing it with non-empty content fails when
// the program wrote nothing.
QByteArray TestTvcfontScripting::read(const QString& argument) const {
    QFile file(path(argument));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void TestTvcfontScripting::write(const QString& argument, const QByteArray& content) const {
    QFile file(path(argument));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(content), content.size());
}

// Replaces the folder, and the old one is removed with its files. The shipped font is copied in so
// that a test can derive a damaged font from it while the original stays as it is.
void TestTvcfontScripting::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    write("@/font.fnt", bytes_of(every_byte_font()));
    write("@/lacking.fnt", bytes_of(font_lacking_three()));
    write("@/font.c", font_source_text(every_byte_font(), SourceKind::CSource));
    write("@/shipped.fnt", read(QStringLiteral(TVC_SHIPPED_DIR "/fonts/TVC_Original_hun.fnt")));
}

void TestTvcfontScripting::info_tells_format_glyphs_and_missing_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("lines");
    const QString raw = QStringLiteral("Formátum: .FNT (nyers TVC font, 1024 bájt; a pontosan "
                                       "2048 bájtos fájl PC ROM font)");
    QTest::newRow("a complete raw font")
        << "@/font.fnt"
        << QStringList{"Fájl: @/font.fnt", raw, "Karakterek: 128 8x8 képpontos karakter",
                       "TVC karakterek: 128 van meg a 128-ból", "Egy karakter sem hiányzik"};
    // Three blanks leave 128 - 3 = 125, and the missing characters are listed in slot order: 101,
    // 113, 114.
    QTest::newRow("blank slots are the characters it lacks")
        << "@/lacking.fnt"
        << QStringList{"Fájl: @/lacking.fnt", raw, "Karakterek: 128 8x8 képpontos karakter",
                       "TVC karakterek: 125 van meg a 128-ból", "3 karakter hiányzik: ő Ű ♥"};
}

void TestTvcfontScripting::info_tells_format_glyphs_and_missing() {
    QFETCH(QString, file);
    QFETCH(QStringList, lines);
    // Compared again after the run, so that info is held to leaving no new file behind.
    const QStringList before = QDir(m_dir->path()).entryList(QDir::Files);
    const Run run = tvcfont({"info", file});
    QCOMPARE(run.status, 0);
    QCOMPARE(run.out_text().replace(m_dir->path(), "@"), lines.join(u'\n') + u'\n');
    QCOMPARE(run.err, QString());
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), before);
}

void TestTvcfontScripting::check_lists_failures_by_slot_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("a shipped font passes")
        << QStringList{"check", "@/shipped.fnt"} << 0
        << QStringList{"@/shipped.fnt: minden ellenőrzés rendben"};
    // Quiet drops only the closing summary: a passing font prints nothing, while a failing one
    // still lists its slots and exits 1. The rows use both spellings, -q and --quiet.
    QTest::newRow("quiet and passing: nothing")
        << QStringList{"check", "-q", "@/shipped.fnt"} << 0 << QStringList{};
    QTest::newRow("blank slots fail, each on its own line")
        << QStringList{"check", "--quiet", "@/shipped-lacking.fnt"} << 1
        << QStringList{"101 'ő': üres, nincs megrajzolva", "113 'Ű': üres, nincs megrajzolva",
                       "114 '♥': üres, nincs megrajzolva"};
    QTest::newRow("with the count after them")
        << QStringList{"check", "@/shipped-lacking.fnt"} << 1
        << QStringList{"101 'ő': üres, nincs megrajzolva", "113 'Ű': üres, nincs megrajzolva",
                       "114 '♥': üres, nincs megrajzolva", "@/shipped-lacking.fnt: 3 hiba"};
}

void TestTvcfontScripting::check_lists_failures_by_slot() {
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QStringList, lines);
    // The blanks are cut into the shipped font because it passes the checks by itself, which
    // leaves the three cleared slots as the only failures to expect.
    QByteArray lacking = read("@/shipped.fnt");
    QCOMPARE(lacking.size(), qsizetype(FONT_BYTES));
    // A glyph takes 8 bytes, so slot 101 covers bytes 808 to 815. Eight zeros replace eight bytes,
    // which keeps the file's size and every later offset.
    for (const int slot : {101, 113, 114})
        lacking.replace(slot * 8, 8, QByteArray(8, '\0'));
    write("@/shipped-lacking.fnt", lacking);
    const Run run = tvcfont(arguments);
    QCOMPARE(run.status, status);
    // No lines must mean no output at all; joining an empty list and adding the line end would
    // expect one blank line.
    const QString expected = lines.isEmpty() ? QString() : lines.join(u'\n') + u'\n';
    QCOMPARE(run.out_text().replace(m_dir->path(), "@"), expected);
    QCOMPARE(run.err, QString());
}

void TestTvcfontScripting::standard_streams_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("same_as"); // the file the output must equal
    QTest::addColumn<QString>("status_lines");

    const QByteArray font = bytes_of(every_byte_font());
    QTest::newRow("raw in, raw out")
        << QStringList{"convert", "-", "--to", "tvc", "-"} << font << "@/font.fnt"
        << "Betöltve (TVC formátum): szabványos bemenet (1024 bájt)\n"
           "Kiírva a szabványos kimenetre (1024 bájt)\n";
    // A stream has no extension to go by, so --from names the format; the row before leaves it out
    // and the input is read as TVC.
    QTest::newRow("C source in, named by --from")
        << QStringList{"convert", "--from", "c", "-", "--to", "tvc", "-"} << read("@/font.c")
        << "@/font.fnt"
        << "Betöltve (C formátum): szabványos bemenet (1024 bájt)\n"
           "Kiírva a szabványos kimenetre (1024 bájt)\n";
    QTest::newRow("file in, C out")
        << QStringList{"convert", "@/font.fnt", "--to", "c", "-"} << QByteArray() << "@/font.c"
        << "Betöltve (.FNT formátum): font.fnt (1024 bájt)\n"
           "Kiírva a szabványos kimenetre (8924 bájt)\n";
    QTest::newRow("stdin to a file")
        << QStringList{"convert", "-", "@/out.fnt"} << font << "@/font.fnt"
        << "Betöltve (TVC formátum): szabványos bemenet (1024 bájt)\n"
           "Elmentve: out.fnt (1024 bájt)\n";
}

// The data alone on the standard output, the status lines then on the
// error stream; a file written from the standard input is that input's font.
void TestTvcfontScripting::standard_streams() {
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, input);
    QFETCH(QString, same_as);
    QFETCH(QString, status_lines);
    const Run run = tvcfont(arguments, input);
    QCOMPARE(run.status, 0);
    // The output is the last argument in every row, so a - there tells which stream has the data
    // and which the status lines.
    const bool to_stdout = arguments.last() == "-";
    QCOMPARE(to_stdout ? run.err : run.out_text(), status_lines);
    if (!to_stdout)
        QCOMPARE(run.err, QString());
    const QByteArray written = to_stdout ? run.out : read(arguments.last());
    QCOMPARE(written, read(same_as));
}

void TestTvcfontScripting::from_and_to_override_the_extension() {
    // C source under a .fnt name, so extension and content disagree. --from has to win on the way
    // in, here with a capital C where other rows write c, and --to on the way out, where out.fnt
    // receives header text.
    write("@/font-as-c.fnt", read("@/font.c"));
    Run run = tvcfont({"convert", "--from", "C", "@/font-as-c.fnt", "--to", "h", "@/out.fnt"});
    QCOMPARE(run.status, 0);
    // The array and the include guard are named after the output file.
    const QByteArray header = font_source_text(every_byte_font(), SourceKind::CHeader, "out");
    QCOMPARE(read("@/out.fnt"), header);
    QCOMPARE(run.out_text(), QStringLiteral("Betöltve (C formátum): font-as-c.fnt (1024 bájt)\n"
                                            "Elmentve: out.fnt (%1 bájt)\n")
                                 .arg(header.size()));
    // Without --from, the raw rule reads the text's first 1024 bytes.
    run = tvcfont({"convert", "@/font-as-c.fnt", "@/raw.fnt"});
    QCOMPARE(run.status, 0);
    QCOMPARE(read("@/raw.fnt"), read("@/font.c").left(1024));
}

void TestTvcfontScripting::several_inputs_into_a_folder() {
    write("@/lacking.bin", bytes_of(font_lacking_three()));
    // Neither made nor made/fonts exists before the run, so the program has to create both. An
    // output takes its input's base name and the extension of the format: lacking.bin becomes
    // lacking.c.
    const Run run = tvcfont({"convert", "--to", "c", "--out-dir", "@/made/fonts", "@/font.fnt",
                             "@/lacking.bin", "@/missing.fnt"});
    QCOMPARE(run.status, 1); // one input is missing; the others are converted
    QCOMPARE(read("@/made/fonts/font.c"),
             font_source_text(every_byte_font(), SourceKind::CSource, "font"));
    QCOMPARE(read("@/made/fonts/lacking.c"),
             font_source_text(font_lacking_three(), SourceKind::CSource, "lacking"));
    QCOMPARE(QDir(path("@/made/fonts")).entryList(QDir::Files),
             (QStringList{"font.c", "lacking.c"}));
    QCOMPARE(run.err, QStringLiteral("Hiba betöltéskor: @/missing.fnt: a fájl nem létezik\n"));
    QCOMPARE(run.out_text().count(QStringLiteral("Elmentve: ")), 2);
}

void TestTvcfontScripting::warnings_leave_exit_zero_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("warning");
    QTest::newRow("a raw load of the wrong size")
        << "@/README.md" << QByteArray(5000, '#')
        << "Figyelmeztetés: @/README.md: a fájl 5000 bájtos, nem 1024: valószínűleg nem TVC "
           "betűkészlet, nyersen olvasva\n";
    // Of the three hex values in this text one, 0x20, is inside the comment, so the warning counts
    // 1.
    QTest::newRow("hex values from comments")
        << "@/table.h" << QByteArray("/* 0x20: space */ 0x00, 0x00,\n")
        << "Figyelmeztetés: @/table.h: 1 hexadecimális érték megjegyzésben áll, és ezek is a "
           "betűkészletbe kerültek\n";
}

void TestTvcfontScripting::warnings_leave_exit_zero() {
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QString, warning);
    write(name, content);
    const Run run = tvcfont({"convert", name, "@/out.fnt"});
    QCOMPARE(run.status, 0);
    QCOMPARE(run.err, warning);
    QCOMPARE(run.out_text().count(u'\n'), 2);

    // The first run's file has to go, or the last check would pass even if the quiet run wrote
    // nothing.
    QFile::remove(path("@/out.fnt"));
    const Run quiet = tvcfont({"convert", "--quiet", name, "@/out.fnt"});
    QCOMPARE(quiet.status, 0);
    QCOMPARE(quiet.err, QString());
    QCOMPARE(quiet.out, QByteArray());
    QVERIFY(QFile::exists(path("@/out.fnt")));
}

void TestTvcfontScripting::usage_errors_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("line_start");
    QTest::newRow("a format no row has")
        << QStringList{"convert", "@/font.fnt", "--to", "bogus", "@/out.fnt"}
        << "Ismeretlen kimeneti formátum: bogus; ezek közül kell egy: tvc, c, h, asm, psf, bdf, "
           "yaff, png";
    // There is no font.asm in the folder, yet the message is about the format: the name is refused
    // before the input is missed. The row above lists asm among the output formats.
    QTest::newRow("a format that is only written, as input")
        << QStringList{"convert", "--from", "asm", "@/font.asm", "@/out.fnt"}
        << "Ismeretlen bemeneti formátum: asm; ezek közül kell egy: tvc, pf, 64c, c, psf, bdf, "
           "pcf, fon, yaff, png";
    QTest::newRow("standard output without a format")
        << QStringList{"convert", "@/font.fnt", "-"} << "A szabványos kimenethez (-) --to is kell";
    QTest::newRow("a folder without a format")
        << QStringList{"convert", "--out-dir", "@/out", "@/font.fnt"}
        << "Az --out-dir mellé --to is kell";
    // With --to tvc both inputs swap their extension for .fnt and meet at font.fnt. The clash has
    // to be found before the first of them is written.
    QTest::newRow("two inputs that would write one file")
        << QStringList{"convert", "--to", "tvc", "--out-dir", "@/out", "@/font.fnt", "@/font.c"}
        << "Két bemenet ugyanabba a fájlba írna: @/out/font.fnt";
    QTest::newRow("three files without a folder")
        << QStringList{"convert", "@/font.fnt", "@/font.c", "@/out.fnt"}
        << "Két fájlnév kell, de 3 érkezett; több bemenethez --out-dir kell";
    QTest::newRow("info of two files")
        << QStringList{"info", "@/font.fnt", "@/font.c"} << "Egy fájlnév kell, de 2 érkezett";
    // Names unfit for C or assembler source, among them one with a hyphen, one that starts with a
    // digit, a C keyword and a Z80 register pair. These are plain char strings, so ű is given as
    // its UTF-8 bytes c5 b1 and decoded by fromUtf8().
    for (const char* name : {"my-font", "8x8", "static", "HL", "", "bet\xc5\xb1"})
        QTest::newRow(qPrintable(QStringLiteral("--name %1").arg(QString::fromUtf8(name))))
            << QStringList{"convert", "--name", QString::fromUtf8(name), "@/font.fnt", "@/out.h"}
            << QStringLiteral("A --name értéke nem használható C- és assembler-névként: %1")
                   .arg(QString::fromUtf8(name));
}

// Exit 2, one line on the error stream, nothing read or written.
void TestTvcfontScripting::usage_errors() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, line_start);
    // AllEntries takes in folders too, so a run that made @/out before refusing would be caught.
    const QStringList before = QDir(m_dir->path()).entryList(QDir::AllEntries);
    const Run run = tvcfont(arguments);
    QCOMPARE(run.status, 2);
    QCOMPARE(run.out, QByteArray());
    QVERIFY2(run.err.startsWith(line_start), qPrintable(run.err));
    QCOMPARE(run.err.count(u'\n'), 1);
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::AllEntries), before);
}

QTEST_GUILESS_MAIN(TestTvcfontScripting)
#include "test_tvcfont_scripting.moc"
