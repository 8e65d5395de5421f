// tvcfont driven as a user drives it: the real executable, real files in a
// temporary folder, its exit status, its output lines and the files it writes.

#include "formats/foreign/gzip_data.h"
#include "formats/sheet/png_sheet.h"
#include "model/font_data.h"
#include "model/palettes.h"
#include "model/slot_tables.h"
#include "scroller/scroller_frame.h"
#include "test_support.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

#ifdef Q_OS_UNIX
#include <sys/resource.h>
#endif

using namespace tvc;

namespace {

// Runs the executable on files in a temporary folder and judges it by its exit status, its two
// output streams and what it leaves on disk. init() fills a new folder before each row, the
// helpers expand `@` paths, start the process and hand back a Run, and the tests then read the
// written files. Most conversions are checked by going back to the 1024 bytes of
// every_byte_font(), so a single misplaced bit fails them. Tests that need a compiler, an
// assembler, a plugin or a certain platform skip themselves where it is absent.
const QByteArray EARLIER_CONTENT = "earlier content, to be left alone\n";

// The status stays -1 when the program could not start, crashed or ran out of time. The tables
// expect 0, 1 or 2, so such a run fails the comparison instead of passing for an ordinary error.
struct Run {
    int status = -1;
    QString out;
    QString err;
};

} // namespace

// QTest calls a `_data` function before init(), so the tables cannot ask m_dir for the folder of
// the row to come. That is why they hold `@` paths, which are expanded only when the row runs. A
// new test that builds real paths in its `_data` function would use no folder, or that of an
// earlier test.
class TestTvcfontCli : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();

    void exit_status_data();
    void exit_status();
    void failure_leaves_output_alone_data();
    void failure_leaves_output_alone();
    void help_and_version_data();
    void help_and_version();

    void round_trip_data();
    void round_trip();
    void picture_input_data();
    void picture_input();
    void c_output_compiles_data();
    void c_output_compiles();
    void asm_output_assembles_data();
    void asm_output_assembles();
    void asm_lines_hold_the_glyphs();
    void compressed_outputs_data();
    void compressed_outputs();
    void bdf_output_read_by_x11_and_console_tools_data();
    void bdf_output_read_by_x11_and_console_tools();

    void preview_pixels_data();
    void preview_pixels();
    void preview_scales_data();
    void preview_scales();
    void preview_defaults();
    void picture_code_only_for_pictures_data();
    void picture_code_only_for_pictures();
    void picture_reader_loads_only_its_plugin_data();
    void picture_reader_loads_only_its_plugin();
    void long_path_form();

private:
    // "@" at the start of an argument stands for the temporary folder.
    QString path(const QString& argument) const;
    // With a file size limit, every write past it fails as on a full disk
    // (tvcfont itself ignores the SIGXFSZ that would otherwise end it).
    Run tvcfont(const QStringList& arguments, int file_size_limit = 0) const;
    QImage preview(const QStringList& options);
    QByteArray read(const QString& argument) const;
    void write(const QString& argument, const QByteArray& content) const;

    // Replaced by init() before each row; replacing it destroys the previous QTemporaryDir, which
    // removes that folder with its files.
    std::unique_ptr<QTemporaryDir> m_dir;
};

// Only a leading `@` is replaced: `@/font.fnt` becomes the folder's path followed by `/font.fnt`,
// while `--scale` or `a.fnt` passes unchanged. An argument that is meant to begin with a literal
// `@` therefore cannot be given through the helpers.
QString TestTvcfontCli::path(const QString& argument) const {
    return argument.startsWith(QLatin1Char('@')) ? m_dir->path() + argument.mid(1) : argument;
}

// Expands the arguments, runs the program to its end and returns its status with both streams as
// text. A default Run comes back for anything but a normal exit, so callers must check the status
// before they rely on the output.
Run TestTvcfontCli::tvcfont(const QStringList& arguments, int file_size_limit) const {
    QStringList expanded;
    for (const QString& a : arguments)
        expanded << path(a);
    QProcess process;
#ifdef Q_OS_UNIX
    // The modifier runs in the child process before the program starts, so the limit binds tvcfont
    // alone and the test itself can still write files of any size.
    if (file_size_limit > 0)
        process.setChildProcessModifier([file_size_limit] {
            // Soft and hard limit are the same, so the child cannot raise the soft one again.
            const rlimit limit{static_cast<rlim_t>(file_size_limit),
                               static_cast<rlim_t>(file_size_limit)};
            setrlimit(RLIMIT_FSIZE, &limit);
        });
#else
    Q_UNUSED(file_size_limit);
#endif
    process.start(QStringLiteral(TVCFONT_PATH), expanded);
    // waitForFinished() also returns false when the program never started, so a wrong path ends
    // here at once and not after the 60 seconds.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return {};
    // Windows programs end their lines in CRLF; the texts are the same.
    const auto text = [](const QByteArray& bytes) {
        return QString::fromUtf8(bytes).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    };
    return {process.exitCode(), text(process.readAllStandardOutput()),
            text(process.readAllStandardError())};
}

// A file that cannot be opened gives an empty array. Callers compare the result with the expected
// bytes, so a missing output fails there and needs no check of its own.
QByteArray TestTvcfontCli::read(const QString& argument) const {
    QFile file(path(argument));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// A failed QVERIFY or QCOMPARE returns from this helper only: the test is marked as failed, but
// the caller goes on to its next statement.
void TestTvcfontCli::write(const QString& argument, const QByteArray& content) const {
    QFile file(path(argument));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(content), content.size());
}

// Draws `@/font.fnt` into `@/preview.png` with the given options and loads the result. When the
// run fails, it logs the program's message and returns a null image, whose size then fails the
// caller's comparison.
QImage TestTvcfontCli::preview(const QStringList& options) {
    const Run run = tvcfont(QStringList{QStringLiteral("preview"), QStringLiteral("@/font.fnt"),
                                        QStringLiteral("@/preview.png")} +
                            options);
    if (run.status != 0) {
        qWarning().noquote() << run.err;
        return {};
    }
    // QImage compares pixel formats as well as pixels. One fixed format for all previews keeps the
    // comparison independent of how the PNG was stored.
    return QImage(path(QStringLiteral("@/preview.png"))).convertToFormat(QImage::Format_RGB32);
}

// QTest calls this before each row of each test, so a row may overwrite or add files without
// disturbing the next one. The names made here are those that the tables refer to.
void TestTvcfontCli::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    write(QStringLiteral("@/font.fnt"), bytes_of(every_byte_font()));
    write(QStringLiteral("@/garbage.png"), "not a picture at all");
    QByteArray cut;
    QBuffer buffer(&cut);
    buffer.open(QIODevice::WriteOnly);
    QVERIFY(font_sheet_image(every_byte_font()).save(&buffer, "PNG"));
    // The first half keeps the PNG signature but loses the end of the data, so the file is
    // recognised as a picture and fails only while it is decoded. `garbage.png` fails earlier,
    // because nothing in it looks like a picture, and the two give different messages.
    write(QStringLiteral("@/cut.png"), cut.left(cut.size() / 2));
    QDir dir(m_dir->path());
    // The names with an extension serve as outputs: they get past the check of the output format
    // and fail only because a folder is already there.
    for (const char* folder : {"folder", "folder.fnt", "folder.png", "folder.h", "folder.asm"})
        QVERIFY(dir.mkdir(QString::fromLatin1(folder)));
}

// Fills two kinds of rows through two lambdas: usage errors with status 2 and a pointer to the
// help, and file errors with status 1. exit_status() treats both alike and tells them apart only
// by the expected end of the line.
void TestTvcfontCli::exit_status_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    // A file error names the file as given and says why; a usage error says
    // what is wrong and where the help is.
    QTest::addColumn<QString>("line_start");
    // The help hint for a usage error; empty for a file error, where just the line break is
    // required.
    QTest::addColumn<QString>("line_end");

    const QString font = QStringLiteral("@/font.fnt");
    const QString png = QStringLiteral("@/out.png");
    auto usage = [](const char* row, const QStringList& arguments, const QString& line_start,
                    const char* command) {
        // With the command `convert` the hint ends in `tvcfont convert --help)`; with an empty
        // command the placeholder vanishes, its space included, and `tvcfont --help)` is left.
        const QString help = QStringLiteral(" (súgó: tvcfont %1--help)\n")
                                 .arg(*command ? QString::fromLatin1(command) + ' ' : QString());
        QTest::newRow(row) << arguments << 2 << line_start << help;
    };
    usage("no command", {}, "Hiányzik a parancs: convert, preview, info vagy check", "");
    usage("unknown command", {"frobnicate", font, "@/out.fnt"}, "Ismeretlen parancs: frobnicate",
          "");
    usage("unknown option before the command", {"--bogus", "convert", font, "@/out.fnt"},
          "Ismeretlen kapcsoló: --bogus", "");
    usage("unknown convert option", {"convert", "--bogus", font, "@/out.fnt"},
          "Ismeretlen kapcsoló: --bogus", "convert");
    usage("unknown preview option", {"preview", font, png, "--colour", "2"},
          "Ismeretlen kapcsoló: --colour", "preview");
    usage("convert with one file", {"convert", font}, "Két fájlnév kell, de 1 érkezett", "convert");
    usage("convert with three files", {"convert", font, "@/a.fnt", "@/b.fnt"},
          "Két fájlnév kell, de 3 érkezett", "convert");
    usage("preview with one file", {"preview", font}, "Két fájlnév kell, de 1 érkezett", "preview");
    usage("preview with three files", {"preview", font, png, "@/b.png"},
          "Két fájlnév kell, de 3 érkezett", "preview");
    usage("output extension it cannot write", {"convert", font, "@/out.xyz"},
          "Ismeretlen kimeneti formátum: @/out.xyz", "convert");
    usage("output without extension", {"convert", font, "@/out"},
          "Ismeretlen kimeneti formátum: @/out", "convert");
    usage("output that is only an extension", {"convert", font, "@/.png"},
          "Ismeretlen kimeneti formátum: @/.png", "convert");
    // The formats that are read but never written say so.
    for (const char* output : {"@/out.pf", "@/out.64c", "@/OUT.PCF", "@/out.pcf.gz", "@/out.fon"}) {
        // Takes the part between the first and the second dot, so `@/out.pcf.gz` gives `PCF` and
        // not `GZ`, and `@/OUT.PCF` gives the same title as its lower-case form.
        const QString title = QString::fromLatin1(output).section('.', 1, 1).toUpper();
        usage(qPrintable(QStringLiteral("read-only output %1").arg(output + 2)),
              {"convert", font, output},
              QStringLiteral("A %1 (%2) csak olvasható, nem írható formátum; kimenetnek .fnt")
                  .arg(title, output),
              "convert");
    }
    // When the format is named with `--to`, the brackets hold that word; in the loop above they
    // hold the output's path.
    usage("read-only format named", {"convert", "--to", "pf", font, "@/out.pf"},
          "A PF (pf) csak olvasható, nem írható formátum; ezek közül kell egy: tvc, c,", "convert");
    usage("unknown machine layout", {"convert", "--layout", "c64", font, "@/out.fnt"},
          "Ismeretlen karakterkészlet-elrendezés: c64; ezek közül kell egy: zx, atari, cpc, msx",
          "convert");
    usage("layout with an offset", {"info", "--layout", "zx", "--offset", "8", font},
          "A --layout mellé nem adható meg --offset, --first vagy --count", "info");
    usage("a first code past 255", {"check", "--first", "256", font},
          "A --first 0 és 255 közötti kód legyen: 256", "check");
    // A page has 256 codes, so from code 200 on there are 256 - 200 = 56 left and 57 is one too
    // many. The upper bound in the message depends on `--first`.
    usage("more codes than a page has",
          {"convert", "--first", "200", "--count", "57", font, "@/out.fnt"},
          "A --count 1 és 56 közötti szám legyen: 57", "convert");
    usage("preview to a bmp", {"preview", font, "@/out.bmp"},
          "Az előnézet csak .png fájlba írható: @/out.bmp", "preview");
    usage("option without its value", {"preview", font, png, "--text"},
          "Hiányzik a kapcsoló értéke: --text", "preview");
    usage("palette 0", {"preview", font, png, "--palette", "0"}, "Nincs ilyen paletta: 0",
          "preview");
    usage("palette 6", {"preview", font, png, "--palette", "6"}, "Nincs ilyen paletta: 6",
          "preview");
    usage("palette by part of a name", {"preview", font, png, "--palette", "Monokróm"},
          "Nincs ilyen paletta: Monokróm", "preview");
    usage("scale 0", {"preview", font, png, "--scale", "0"},
          "A nagyítás 1 és 6 közötti egész szám legyen: 0", "preview");
    usage("scale 7", {"preview", font, png, "--scale", "7"},
          "A nagyítás 1 és 6 közötti egész szám legyen: 7", "preview");
    usage("scale not a number", {"preview", font, png, "--scale", "big"},
          "A nagyítás 1 és 6 közötti egész szám legyen: big", "preview");
    const QString scroll = QStringLiteral("A görgetési pozíció nemnegatív egész szám legyen: ");
    usage("negative scroll position", {"preview", font, png, "--scroll-x", "-1"}, scroll + "-1",
          "preview");
    usage("scroll position not a number", {"preview", font, png, "--scroll-x", "abc"},
          scroll + "abc", "preview");
    usage("fractional scroll position", {"preview", font, png, "--scroll-x", "1.5"}, scroll + "1.5",
          "preview");
    // This is 2^63, one more than a signed 64-bit integer can hold. The value just below it is
    // accepted, as the last row of preview_pixels_data() shows.
    usage("scroll position beyond 64 bits",
          {"preview", font, png, "--scroll-x", "9223372036854775808"},
          scroll + "9223372036854775808", "preview");
    // A usage error wins over a missing input: nothing is read.
    usage("bad palette and missing font", {"preview", "@/missing.fnt", png, "--palette", "9"},
          "Nincs ilyen paletta: 9", "preview");

    auto file_error = [](const char* row, const QStringList& arguments, const QString& line_start) {
        QTest::newRow(row) << arguments << 1 << line_start << QString();
    };
    file_error("missing input", {"convert", "@/missing.fnt", "@/out.fnt"},
               "Hiba betöltéskor: @/missing.fnt: a fájl nem létezik");
    file_error("folder as input", {"convert", "@/folder", "@/out.fnt"},
               "Hiba betöltéskor: @/folder: ez egy mappa, nem fájl");
    // The extension decides which reader is tried and with it the start of the message: the same
    // missing file is a load error as `.fnt` and an import error as `.png`.
    file_error("missing picture input", {"convert", "@/missing.png", "@/out.fnt"},
               "Import hiba: @/missing.png: a fájl nem létezik");
    file_error("picture that does not decode", {"convert", "@/garbage.png", "@/out.fnt"},
               "Import hiba: @/garbage.png: nem kép, vagy ismeretlen a képformátuma");
    file_error("picture cut short, which libpng complains about",
               {"convert", "@/cut.png", "@/out.fnt"},
               "Import hiba: @/cut.png: hibás vagy csonka képadat");
    // One character takes 8 bytes, so starting at byte 1020 it would need 1020 + 8 = 1028 bytes of
    // a file that has 1024. The message must give all of these numbers.
    file_error("an offset beyond the file",
               {"convert", "--offset", "1020", "--count", "1", font, "@/out.fnt"},
               "Hiba betöltéskor: @/font.fnt: a fájl 1024 bájtos, de a 1020. bájttól kezdődő 1 "
               "karakterhez 1028 bájt kellene");
    file_error("preview of a missing font", {"preview", "@/missing.fnt", png},
               "Hiba betöltéskor: @/missing.fnt: a fájl nem létezik");
    // Each kind of output is tried under a missing folder and over an existing one. Only the
    // picture is reported as an export error, the others as save errors, which is why the prefix
    // is chosen by extension.
    for (const char* ext : {".fnt", ".png", ".h", ".asm"}) {
        const QString prefix = QLatin1String(ext) == QLatin1String(".png")
                                   ? QStringLiteral("Export hiba: ")
                                   : QStringLiteral("Mentési hiba: ");
        const QString out = QStringLiteral("@/no/such/folder/out") + QLatin1String(ext);
        file_error(qPrintable(QStringLiteral("%1 under a missing folder").arg(ext)),
                   {"convert", font, out}, prefix + out + ": a mappa nem létezik");
        const QString folder = QStringLiteral("@/folder") + QLatin1String(ext);
        file_error(qPrintable(QStringLiteral("%1 output that is a folder").arg(ext)),
                   {"convert", font, folder}, prefix + folder + ": ez egy mappa, nem fájl");
    }
    file_error("preview under a missing folder", {"preview", font, "@/no/such/out.png"},
               "Export hiba: @/no/such/out.png: a mappa nem létezik");
    file_error("preview into a folder", {"preview", font, "@/folder.png"},
               "Export hiba: @/folder.png: ez egy mappa, nem fájl");
}

// Nothing on the standard output, and exactly one line on the standard error.
void TestTvcfontCli::exit_status() {
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, line_start);
    QFETCH(QString, line_end);

    const Run run = tvcfont(arguments);
    QCOMPARE(run.status, status);
    QVERIFY2(run.out.isEmpty(), qPrintable(run.out));
    QCOMPARE(run.err.count(QLatin1Char('\n')), 1);
    // The program sees expanded paths and repeats them, so each `@/` in the expected text is
    // expanded the same way. The copy is needed because replace() changes the string it is called
    // on.
    QVERIFY2(run.err.startsWith(QString(line_start).replace("@/", m_dir->path() + '/')),
             qPrintable(run.err));
    // With one line break counted above, an error text that ends in a line break is exactly one
    // whole line. For usage errors the help hint must stand directly before it.
    QVERIFY2(run.err.endsWith(line_end.isEmpty() ? QStringLiteral("\n") : line_end),
             qPrintable(run.err));
}

void TestTvcfontCli::failure_leaves_output_alone_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("output");
    // 0 means no limit. The raw font has 1024 bytes, so a limit of 512 stops it in the middle; the
    // other outputs have to be longer than 512 bytes for their rows to fail as expected.
    QTest::addColumn<int>("file_size_limit");
    QTest::addColumn<int>("status");

    QTest::newRow("missing input")
        << QStringList{"convert", "@/missing.fnt", "@/out.fnt"} << "@/out.fnt" << 0 << 1;
    QTest::newRow("picture that does not decode")
        << QStringList{"convert", "@/garbage.png", "@/out.h"} << "@/out.h" << 0 << 1;
    QTest::newRow("output extension it cannot write")
        << QStringList{"convert", "@/font.fnt", "@/out.xyz"} << "@/out.xyz" << 0 << 2;
    QTest::newRow("a layout the file is too short for")
        << QStringList{"convert", "--layout", "cpc", "@/font.fnt", "@/out.fnt"} << "@/out.fnt" << 0
        << 1;
    QTest::newRow("output in a read-only format")
        << QStringList{"convert", "@/font.fnt", "@/out.pf"} << "@/out.pf" << 0 << 2;
    QTest::newRow("preview of a missing font")
        << QStringList{"preview", "@/missing.fnt", "@/out.png"} << "@/out.png" << 0 << 1;
    QTest::newRow("preview with a bad scale")
        << QStringList{"preview", "@/font.fnt", "@/out.png", "--scale", "9"} << "@/out.png" << 0
        << 2;
    // The disk fills up half-way through each kind of output.
    for (const char* name : {"@/out.fnt", "@/out.png", "@/out.c", "@/out.asm"})
        QTest::addRow("writing %s fails half-way", name + 2)
            << QStringList{"convert", "@/font.fnt", name} << name << 512 << 1;
    QTest::newRow("writing a preview fails half-way")
        << QStringList{"preview", "@/font.fnt", "@/out.png"} << "@/out.png" << 512 << 1;
}

// Whether the output is new or was there before, a failure leaves the folder
// as it was: no output, no temporary file, the earlier content unchanged.
void TestTvcfontCli::failure_leaves_output_alone() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, output);
    QFETCH(int, file_size_limit);
    QFETCH(int, status);
#ifndef Q_OS_UNIX
    if (file_size_limit > 0)
        QSKIP("A full disk is imitated with a file size limit, which only Unix has");
#endif
    // The listings below cover the top of the folder only, which is enough because the outputs in
    // the table are all written there.
    const QDir dir(m_dir->path());

    // Hidden entries are listed too, so a temporary file left under a name that starts with a dot
    // is noticed.
    const QStringList before =
        dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    // The first run has to come before the earlier content is written, since it shows that a
    // failure creates no output; the second, with the same arguments, shows that it does not touch
    // an existing one.
    QCOMPARE(tvcfont(arguments, file_size_limit).status, status);
    QVERIFY(!QFile::exists(path(output)));
    QCOMPARE(dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before);

    write(output, EARLIER_CONTENT);
    QCOMPARE(tvcfont(arguments, file_size_limit).status, status);
    QCOMPARE(read(output), EARLIER_CONTENT);
    // The listing comes sorted by name, so the added name has to be sorted into place before the
    // lists can be equal. The names are all in lower case, which keeps the two ways of sorting in
    // agreement.
    QStringList after = before + QStringList{QFileInfo(path(output)).fileName()};
    after.sort();
    QCOMPARE(dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), after);
}

void TestTvcfontCli::help_and_version_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("shown");

    QTest::newRow("--help") << QStringList{"--help"} << "preview FONT KIMENET.png";
    QTest::newRow("-h") << QStringList{"-h"} << "convert BEMENET KIMENET";
    QTest::newRow("convert --help")
        << QStringList{"convert", "--help"} << "Használat: tvcfont convert BEMENET KIMENET";
    // Help wins over everything else on the line: `a.fnt` does not exist and `b.xyz` is no format
    // that can be written, yet neither is reported.
    QTest::newRow("convert help among its files")
        << QStringList{"convert", "a.fnt", "-h", "b.xyz"} << "db 03Ch,066h";
    QTest::newRow("preview --help") << QStringList{"preview", "--help"} << "Monokróm Borostyán";
    // Only the major number is fixed, so a new minor version does not break the row.
    QTest::newRow("--version") << QStringList{"--version"} << "tvcfont 1.";
}

// Help that was asked for is a success: it goes to the standard output with status 0. The pointer
// to it after a usage error goes to the standard error with status 2, which exit_status() checks.
void TestTvcfontCli::help_and_version() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, shown);

    const Run run = tvcfont(arguments);
    QCOMPARE(run.status, 0);
    QVERIFY2(run.out.contains(shown), qPrintable(run.out));
    QCOMPARE(run.err, QString());
}

// Rows in upper case show that the extension is matched without regard to case and that the status
// line keeps the name as it was typed. The size is left as `%1` for the text formats, whose length
// is known only once the file is written.
void TestTvcfontCli::round_trip_data() {
    QTest::addColumn<QString>("via");
    QTest::addColumn<QString>("saved"); // the second status line

    QTest::newRow("fnt") << "@/copy.fnt"
                         << "Elmentve: copy.fnt (1024 bájt)";
    QTest::newRow("bin") << "@/copy.bin"
                         << "Elmentve: copy.bin (1024 bájt)";
    QTest::newRow("png") << "@/sheet.png"
                         << "PNG kép sikeresen exportálva: sheet.png";
    QTest::newRow("PNG") << "@/SHEET.PNG"
                         << "PNG kép sikeresen exportálva: SHEET.PNG";
    QTest::newRow("h") << "@/font.h"
                       << "Elmentve: font.h (%1 bájt)";
    QTest::newRow("c") << "@/font.c"
                       << "Elmentve: font.c (%1 bájt)";
    QTest::newRow("C") << "@/FONT.C"
                       << "Elmentve: FONT.C (%1 bájt)";
}

void TestTvcfontCli::round_trip() {
    QFETCH(QString, via);
    QFETCH(QString, saved);

    const Run out = tvcfont({"convert", "@/font.fnt", via});
    QCOMPARE(out.status, 0);
    // QString::arg() warns when the text has no place marker, so only the rows that have one are
    // filled in.
    if (saved.contains(QLatin1String("%1"))) // the size of the file written
        saved = saved.arg(QFileInfo(path(via)).size());
    QCOMPARE(out.out, QStringLiteral("Betöltve (.FNT formátum): font.fnt (1024 bájt)\n") + saved +
                          QLatin1Char('\n'));
    QCOMPARE(out.err, QString());

    // The way back depends on the file alone: no option tells the program what the intermediate
    // file holds.
    const Run back = tvcfont({"convert", via, "@/back.fnt"});
    QCOMPARE(back.status, 0);
    QCOMPARE(read(QStringLiteral("@/back.fnt")), bytes_of(every_byte_font()));
}

// The formats here are written by Qt, not by tvcfont, so the reader meets files that its own
// writer did not make.
void TestTvcfontCli::picture_input_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("format");

    QTest::newRow("bmp") << "@/sheet.bmp" << QByteArray("BMP");
    QTest::newRow("BMP") << "@/SHEET.BMP" << QByteArray("BMP");
    QTest::newRow("jpg") << "@/sheet.jpg" << QByteArray("JPEG");
    QTest::newRow("jpeg") << "@/sheet.jpeg" << QByteArray("JPEG");
    // The content decides the decoder, the name only that it is a picture.
    QTest::newRow("png holding a bmp") << "@/sheet.png" << QByteArray("BMP");
}

void TestTvcfontCli::picture_input() {
    QFETCH(QString, file);
    QFETCH(QByteArray, format);
    // Quality 100 matters for JPEG, which is lossy: the lit and unlit pixels must stay far enough
    // apart to give exactly the same bytes. The message below says PNG for every picture format.
    QVERIFY(font_sheet_image(every_byte_font()).save(path(file), format.constData(), 100));

    const Run run = tvcfont({"convert", file, "@/back.fnt"});
    QCOMPARE(run.status, 0);
    QVERIFY(run.out.startsWith(QStringLiteral("PNG kép sikeresen importálva: ") +
                               QFileInfo(path(file)).fileName() + QLatin1Char('\n')));
    QCOMPARE(read(QStringLiteral("@/back.fnt")), bytes_of(every_byte_font()));
}

// Each row gives a file name, a C program that dumps the array, and extra options. The programs
// use the array together with the one from `other.h`, so two fonts that took the same name would
// not compile.
void TestTvcfontCli::c_output_compiles_data() {
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("program");

    QTest::addColumn<QStringList>("options");

    // Each array is named after its file, so two fonts go into one program.
    QTest::newRow("header included")
        << "my-font.h"
        << "#include <stdio.h>\n#include \"my-font.h\"\n#include \"other.h\"\n"
           "int main(void) { fwrite(my_font, 1, 1024, stdout);\n"
           " return other[0] == my_font[0] ? 0 : 1; }\n"
        << QStringList{};
    // A `.c` output defines an array with external linkage, so the program only declares it and
    // the linker has to find it under the name derived from `8x8`.
    QTest::newRow("source linked")
        << "8x8.c"
        << "#include <stdio.h>\nextern const unsigned char font_8x8[1024];\n"
           "#include \"other.h\"\n"
           "int main(void) { fwrite(font_8x8, 1, 1024, stdout);\n"
           " return other[0] == font_8x8[0] ? 0 : 1; }\n"
        << QStringList{};
    // Including the header twice compiles only if the guard works, and the `#error` fires if the
    // guard is still named after `font.h` and not after the name given.
    QTest::newRow("header named by --name, its guard too")
        << "font.h"
        << "#include <stdio.h>\n#include \"font.h\"\n#include \"font.h\"\n"
           "#ifndef BIG_LETTERS_H\n#error guard\n#endif\n#include \"other.h\"\n"
           "int main(void) { fwrite(big_letters, 1, 1024, stdout);\n"
           " return other[0] == big_letters[0] ? 0 : 1; }\n"
        << QStringList{"--name", "big_letters"};
}

// Valid C89 with trigraphs on: a backslash, slash or star among the display
// characters must neither splice a line nor open or close a comment.
void TestTvcfontCli::c_output_compiles() {
    QFETCH(QString, output);
    QFETCH(QString, program);
    QFETCH(QStringList, options);
    const QString cc = QStandardPaths::findExecutable(QStringLiteral("cc"));
    if (cc.isEmpty())
        QSKIP("no C compiler");

    QCOMPARE(
        tvcfont(QStringList{"convert"} + options + QStringList{"@/font.fnt", "@/" + output}).status,
        0);
    // Written without the row's options, so the second array takes its name from the file and is
    // called `other` in each program.
    QCOMPARE(tvcfont({"convert", "@/font.fnt", "@/other.h"}).status, 0);
    write(QStringLiteral("@/main.c"), program.toUtf8());
    // `-pedantic` with `-Werror` turns anything outside C89 in the generated text, such as a `//`
    // comment, into a failed compilation.
    QStringList arguments{"-std=c89", "-pedantic", "-Wall",        "-Wextra",
                          "-Werror",  "-o",        path("@/dump"), path("@/main.c")};
    // A header reaches the compiler through the `#include` in `main.c`, which is looked up beside
    // that file; a `.c` output has to be compiled as a source of its own.
    if (output.endsWith(QLatin1String(".c")))
        arguments << path("@/" + output);
    QProcess compiler;
    compiler.start(cc, arguments);
    QVERIFY(compiler.waitForFinished(60000));
    QVERIFY2(compiler.exitCode() == 0, compiler.readAllStandardError().constData());

    QProcess dump;
    dump.start(path("@/dump"), {});
    QVERIFY(dump.waitForFinished(10000));
    QCOMPARE(dump.readAllStandardOutput(), bytes_of(every_byte_font()));
}

// The two assemblers take their file names in different orders, so each row holds the complete
// argument list, with `@` paths that the test expands itself.
void TestTvcfontCli::asm_output_assembles_data() {
    QTest::addColumn<QString>("assembler");
    QTest::addColumn<QStringList>("arguments");

    QTest::newRow("pasmo") << "pasmo" << QStringList{"--bin", "@/font.asm", "@/font.bin"};
    QTest::newRow("z80asm") << "z80asm" << QStringList{"-o", "@/font.bin", "@/font.asm"};
}

void TestTvcfontCli::asm_output_assembles() {
    QFETCH(QString, assembler);
    QFETCH(QStringList, arguments);
    const QString program = QStandardPaths::findExecutable(assembler);
    if (program.isEmpty())
        QSKIP("assembler not installed");

    QCOMPARE(tvcfont({"convert", "@/font.fnt", "@/font.asm"}).status, 0);
    QStringList expanded;
    for (const QString& a : arguments)
        expanded << path(a);
    QProcess process;
    process.start(program, expanded);
    QVERIFY(process.waitForFinished(60000));
    QVERIFY2(process.exitCode() == 0, process.readAllStandardError().constData());
    // The assembled file must be the font and nothing more, so neither the label nor the comments
    // may add a byte.
    QCOMPARE(read(QStringLiteral("@/font.bin")), bytes_of(every_byte_font()));
}

// Without an assembler at hand: one `db` line of eight values per glyph, in
// slot order, before the comment.
void TestTvcfontCli::asm_lines_hold_the_glyphs() {
    QCOMPARE(tvcfont({"convert", "@/font.fnt", "@/font.asm"}).status, 0);
    // The indent, the `db` and the semicolon are all required, so the label and lines that hold
    // only a comment do not count as glyphs.
    const QRegularExpression db_line(QStringLiteral("^\\s+db\\s+([^;]*);"));
    // A hexadecimal number must begin with a digit in assembler source, hence the leading 0. The
    // font starts with bytes 41, 114 and 187, which are expected as `029h,072h,0BBh`.
    const QRegularExpression value(QStringLiteral("^0([0-9A-F]{2})h$"));
    QByteArray bytes;
    int lines = 0;
    for (const QString& line : QString::fromUtf8(read(QStringLiteral("@/font.asm"))).split('\n')) {
        const QRegularExpressionMatch match = db_line.match(line);
        if (!match.hasMatch())
            continue;
        ++lines;
        const QStringList values = match.captured(1).trimmed().split(QLatin1Char(','));
        // Checked line by line, because a total of 1024 bytes alone would also accept a line of
        // nine values followed by one of seven.
        QCOMPARE(values.size(), 8);
        for (const QString& v : values) {
            const QRegularExpressionMatch hex = value.match(v);
            QVERIFY2(hex.hasMatch(), qPrintable(line));
            bytes.append(static_cast<char>(hex.captured(1).toInt(nullptr, 16)));
        }
    }
    QCOMPARE(lines, GLYPH_COUNT);
    QCOMPARE(bytes, bytes_of(every_byte_font()));
}

void TestTvcfontCli::compressed_outputs_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("output");
    for (const char* output : {"@/o.psf.gz", "@/o.psfu.gz", "@/o.bdf.gz", "@/o.yaff.gz"})
        QTest::newRow(output + 2) << QStringList{"convert", "@/font.fnt", output} << output;
    // Here the name gives no format at all: `--to` chooses it and the `.gz` ending only adds the
    // compression.
    QTest::newRow("--to psf into a .gz name")
        << QStringList{"convert", "--to", "psf", "@/font.fnt", "@/o.gz"} << "@/o.gz";
    QTest::newRow("--to tvc into a .fnt.gz name")
        << QStringList{"convert", "--to", "tvc", "@/font.fnt", "@/o.fnt.gz"} << "@/o.fnt.gz";
}

// A ".gz" output is gzip, as setfont and the X server read it; the foreign
// formats read it back as it is, the raw font once it is unpacked.
void TestTvcfontCli::compressed_outputs() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, output);
    const Run run = tvcfont(arguments);
    QVERIFY2(run.status == 0, qPrintable(run.err));
    const QByteArray file = read(output);
    QVERIFY2(file.startsWith("\x1f\x8b"), file.left(16).toHex().constData());
    if (output.endsWith(QLatin1String(".fnt.gz"))) {
        QCOMPARE(gunzip(byte_span(file), 1 << 20).bytes, bytes_of(every_byte_font()));
        return;
    }
    const Run back = tvcfont({"convert", output, "@/back.fnt"});
    QVERIFY2(back.status == 0, qPrintable(back.err));
    QCOMPARE(read(QStringLiteral("@/back.fnt")), bytes_of(every_byte_font()));
}

// Each row names a tool, its arguments and the file it makes. The test feeds that file back to
// tvcfont, so the BDF output is judged by programs that know nothing of tvcfont.
void TestTvcfontCli::bdf_output_read_by_x11_and_console_tools_data() {
    QTest::addColumn<QString>("tool");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("result");
    QTest::addColumn<bool>("keeps_del"); // a console font has no glyph for a control code
    QTest::newRow("bdftopcf") << "bdftopcf" << QStringList{"-o", "@/font.pcf", "@/font.bdf"}
                              << "@/font.pcf" << true;
    // Width from AVERAGE_WIDTH, height from FONT_ASCENT and FONT_DESCENT; the
    // set file names the 128 characters written.
    QTest::newRow("bdf2psf") << "bdf2psf"
                             << QStringList{"--fb",      "@/font.bdf", "@/none.equivalents",
                                            "@/tvc.set", "256",        "@/font.psf"}
                             << "@/font.psf" << false;
}

void TestTvcfontCli::bdf_output_read_by_x11_and_console_tools() {
    QFETCH(QString, tool);
    QFETCH(QStringList, arguments);
    QFETCH(QString, result);
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty())
        QSKIP("the tool is not installed (scripts/test installs it)");

    QCOMPARE(tvcfont({"convert", "@/font.fnt", "@/font.bdf"}).status, 0);
    write(QStringLiteral("@/none.equivalents"), {});
    QByteArray set;
    // Builds the list of characters from the font itself: `ENCODING 65` has its number after nine
    // characters and gives `U+0041`, padded to four digits. The set thus follows the codes that
    // were really written, in their order.
    for (const QByteArray& line : read(QStringLiteral("@/font.bdf")).split('\n'))
        if (line.startsWith("ENCODING "))
            set += "U+" + QByteArray::number(line.mid(9).toInt(), 16).rightJustified(4, '0') + '\n';
    write(QStringLiteral("@/tvc.set"), set);
    QStringList expanded;
    for (const QString& a : arguments)
        expanded << path(a);
    QProcess process;
    process.start(program, expanded);
    QVERIFY(process.waitForFinished(60000));
    QVERIFY2(process.exitCode() == 0, process.readAllStandardError().constData());

    const Run back = tvcfont({"convert", result, "@/back.fnt"});
    QVERIFY2(back.status == 0, qPrintable(back.err));
    FontData expected = every_byte_font();
    QFETCH(bool, keeps_del);
    // The slot is cleared in the expected font, not skipped, so the glyph must come back blank and
    // the other slots are still compared in full.
    if (!keeps_del)
        set_glyph_at(expected, SLOT_DEL, Glyph{});
    QCOMPARE(read(QStringLiteral("@/back.fnt")), bytes_of(expected));
}

// A scroll position counts steps of a sixth of a frame column, and the pen is the negated position
// divided by 6 and rounded down: position 6 gives -1, and 13 gives -3, since -13 / 6 is about
// -2.17. A text of one glyph repeats every 8 columns, or 48 steps, so position 48 looks like 0
// again.
void TestTvcfontCli::preview_pixels_data() {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("slot");    // the one glyph the text repeats
    // Counted from 0, while the option counts from 1: `--palette 2` is index 1.
    QTest::addColumn<int>("palette"); // index into TVC_PALETTES
    QTest::addColumn<int>("ink");
    QTest::addColumn<int>("pen"); // column of the first repetition

    QTest::newRow("empty text is the space glyph") << QStringList{"--text", ""} << 0 << 0 << 1 << 0;
    QTest::newRow("letter in palette 2, one column on")
        << QStringList{"--text", "A", "--palette", "2", "--scroll-x", "6"} << 33 << 1 << 1 << -1;
    // The `^3` only sets the ink and takes up no column, so the picture still repeats with the 8
    // columns of the letter.
    QTest::newRow("palette by name, ink 3")
        << QStringList{"--text", "^3A", "--palette", "Parázs / Tűz", "--scroll-x", "13"} << 33 << 2
        << 3 << -3;
    QTest::newRow("accented letter as UTF-8") << QStringList{"--text", "é"} << 97 << 0 << 1 << 0;
    QTest::newRow("accent digraph") << QStringList{"--text", "~O"} << 110 << 0 << 1 << 0;
    QTest::newRow("wraps at the period")
        << QStringList{"--text", "A", "--scroll-x", "48"} << 33 << 0 << 1 << 0;
    // (2^63 - 1) mod 48 = 31, and -31 / 6 rounded down is -6.
    QTest::newRow("largest position")
        << QStringList{"--text", "A", "--scroll-x", "9223372036854775807"} << 33 << 0 << 1 << -6;
}

void TestTvcfontCli::preview_pixels() {
    QFETCH(QStringList, options);
    QFETCH(int, slot);
    QFETCH(int, palette);
    QFETCH(int, ink);
    QFETCH(int, pen);

    // At scale 1 each pixel of the file is one pixel of the frame, so the coordinates below need
    // no conversion.
    const QImage frame = preview(options + QStringList{"--scale", "1"});
    QCOMPARE(frame.size(), QSize(FRAME_WIDTH, FRAME_HEIGHT));
    const auto& colours = TVC_PALETTES[static_cast<std::size_t>(palette)].colours;
    const auto rgb = [&](int index) {
        const Rgb c = colours[static_cast<std::size_t>(index)];
        return qRgb(c.r, c.g, c.b);
    };
    const Glyph glyph = glyph_at(every_byte_font(), slot);
    for (int y = 0; y < FRAME_HEIGHT; ++y)
        for (int x = 0; x < FRAME_WIDTH; ++x) {
            // Finds the glyph column that belongs at x. With pen -3 the left edge shows column 3,
            // and x = 5 shows column 0 of the next repetition. Adding 8 keeps the result between 0
            // and 7 for a pen right of x as well, because `%` keeps the sign of a negative number
            // in C++.
            const int column = ((x - pen) % 8 + 8) % 8;
            // Unlit pixels take colour 0 of the palette, whatever the ink.
            const QRgb expected = glyph_pixel(glyph, column, y) ? rgb(ink) : rgb(0);
            if (frame.pixel(x, y) != expected)
                QFAIL(qPrintable(QStringLiteral("pixel (%1, %2)").arg(x).arg(y)));
        }
}

void TestTvcfontCli::preview_scales_data() {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QSize>("size");

    QTest::newRow("default") << QStringList{} << QSize(800, 44);
    // 800 by 44 is no multiple of the 133 by 8 frame, for which six times would be 798 by 48.
    // Scale 6 therefore cannot be checked square by square like the smaller ones.
    QTest::newRow("6") << QStringList{"--scale", "6"} << QSize(800, 44);
    QTest::newRow("1") << QStringList{"--scale", "1"} << QSize(133, 8);
    QTest::newRow("3") << QStringList{"--scale", "3"} << QSize(399, 24);
}

// Scale 6 is the editor's picture of the frame; 2 to 5 make each frame pixel
// an exact square.
void TestTvcfontCli::preview_scales() {
    QFETCH(QStringList, options);
    QFETCH(QSize, size);
    // The text changes ink half-way and is scrolled, so swapped colours or a wrong starting column
    // would show in the comparison.
    const QStringList text{"--text", "AB^2CD", "--scroll-x", "100"};

    const QImage frame = preview(text + QStringList{"--scale", "1"});
    const QImage picture = preview(text + options);
    QCOMPARE(picture.size(), size);
    // The rows of full view width are compared with enlarge_frame(), applied to the picture that
    // the program drew at scale 1.
    if (size.width() == VIEW_WIDTH) {
        QCOMPARE(picture, enlarge_frame(frame).convertToFormat(QImage::Format_RGB32));
        return;
    }
    // The width gives the scale back: 399 / 133 = 3. Integer division then maps pixels 3, 4 and 5
    // of the picture to pixel 1 of the frame, which makes each square exact.
    const int scale = size.width() / FRAME_WIDTH;
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            if (picture.pixel(x, y) != frame.pixel(x / scale, y / scale))
                QFAIL(qPrintable(QStringLiteral("pixel (%1, %2)").arg(x).arg(y)));
}

// Calls tvcfont() directly, since preview() drops the status lines that are checked here. The
// expected picture is drawn by the library from the default text at position 0 in the first
// palette, which fixes the defaults of all options at once.
void TestTvcfontCli::preview_defaults() {
    const Run run = tvcfont({"preview", "@/font.fnt", "@/preview.png"});
    QCOMPARE(run.status, 0);
    QCOMPARE(run.out, QStringLiteral("Betöltve (.FNT formátum): font.fnt (1024 bájt)\n"
                                     "PNG kép sikeresen exportálva: preview.png\n"));
    const QImage expected =
        enlarge_frame(render_frame(default_scroll_text(), 0, TVC_PALETTES[0], every_byte_font()));
    QCOMPARE(QImage(path(QStringLiteral("@/preview.png"))).convertToFormat(QImage::Format_RGB32),
             expected.convertToFormat(QImage::Format_RGB32));
}

// tvcfont without its picture module beside it (a copy alone in a folder)
// reads PNG and BMP sheets and converts between other formats; what needs
// the picture code (writing a picture, reading one that only Qt's reader
// decodes) fails as a file error, writing nothing. Status 2 in the table:
// that failure, with the module named.
void TestTvcfontCli::picture_code_only_for_pictures_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("output");
    QTest::addColumn<int>("status");
    const QString fnt = QStringLiteral("@/font.fnt");
    const QString out = QStringLiteral("@/out.fnt");
    const QString convert = QStringLiteral("convert");
    QTest::newRow("font to font") << QStringList{convert, fnt, out} << out << 0;
    QTest::newRow("font to C source")
        << QStringList{convert, fnt, QStringLiteral("@/out.h")} << QStringLiteral("@/out.h") << 0;
    QTest::newRow("PNG sheet to font")
        << QStringList{convert, QStringLiteral("@/sheet.png"), out} << out << 0;
    QTest::newRow("BMP sheet to font")
        << QStringList{convert, QStringLiteral("@/sheet.bmp"), out} << out << 0;
    QTest::newRow("PNG sheet's info")
        << QStringList{QStringLiteral("info"), QStringLiteral("@/sheet.png")} << QString() << 0;
    // The damage is found by the program's own PNG reader, so this fails as an ordinary file error
    // without a word about the module.
    QTest::newRow("damaged PNG sheet")
        << QStringList{convert, QStringLiteral("@/cut.png"), out} << out << 1;
    QTest::newRow("JPEG sheet to font")
        << QStringList{convert, QStringLiteral("@/sheet.jpg"), out} << out << 2;
    QTest::newRow("font to sheet") << QStringList{convert, fnt, QStringLiteral("@/out.png")}
                                   << QStringLiteral("@/out.png") << 2;
    QTest::newRow("preview") << QStringList{QStringLiteral("preview"), fnt,
                                            QStringLiteral("@/out.png")}
                             << QStringLiteral("@/out.png") << 2;
}

// What it does alone, it does without loading Qt Gui, as the dynamic
// loader's own log shows.
void TestTvcfontCli::picture_code_only_for_pictures() {
#ifndef TVCFONT_PICTURE_MODULE
    QSKIP("the picture code is linked into tvcfont");
#else
    QFETCH(QStringList, arguments);
    QFETCH(QString, output);
    QFETCH(int, status);
    const QImage sheet = font_sheet_image(every_byte_font());
    QVERIFY(sheet.save(path(QStringLiteral("@/sheet.png")), "png"));
    QVERIFY(sheet.save(path(QStringLiteral("@/sheet.bmp")), "bmp"));
    // Saving fails when Qt has no JPEG plugin; the row then has no input and says nothing about
    // tvcfont.
    if (arguments.contains(QStringLiteral("@/sheet.jpg")) &&
        !sheet.save(path(QStringLiteral("@/sheet.jpg")), "jpeg"))
        QSKIP("no JPEG plugin installed here");
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("alone")));
    const QString alone = path(QStringLiteral("@/alone/tvcfont"));
    // The copy goes into a folder of its own, because the module would be found beside the
    // original executable.
    QVERIFY(QFile::copy(QStringLiteral(TVCFONT_PATH), alone));
    QStringList expanded;
    for (const QString& a : arguments)
        expanded << path(a);
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The loader writes its log to the standard error, among the program's own messages, so the
    // checks below search that text and do not compare it whole.
    env.insert(QStringLiteral("LD_DEBUG"), QStringLiteral("files"));
    process.setProcessEnvironment(env);
    process.start(alone, expanded);
    QVERIFY(process.waitForFinished(60000));
    const QString err = QString::fromUtf8(process.readAllStandardError());
    // The table's 2 is only a mark for the missing module; the program itself exits with 1 for any
    // file error, so both failures are brought down to 1.
    QCOMPARE(process.exitCode(), std::min(status, 1));
    // The `info` row writes no file and has an empty output. For the others the file must exist
    // exactly when the run succeeds.
    if (!output.isEmpty())
        QCOMPARE(QFileInfo::exists(path(output)), status == 0);
    if (status == 0 && output == QLatin1String("@/out.fnt"))
        QCOMPARE(read(output), bytes_of(every_byte_font()));
    QCOMPARE(err.contains(QStringLiteral("a képkezelő modul nem tölthető be")), status == 2);
    if (status < 2) {
        // libQt6Core has to appear first: without a log the absence of libQt6Gui below would prove
        // nothing.
        QVERIFY2(err.contains(QLatin1String("libQt6Core")), "the loader's log is missing");
        QVERIFY2(!err.contains(QLatin1String("libQt6Gui")), qPrintable(err));
    }
#endif
}

void TestTvcfontCli::picture_reader_loads_only_its_plugin_data() {
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<QString>("plugin"); // empty: none at all
    QTest::newRow("PNG") << QByteArray("png") << QString();
    QTest::newRow("BMP") << QByteArray("bmp") << QString();
    QTest::newRow("JPEG") << QByteArray("jpg") << QStringLiteral("libqjpeg");
}

// Reading a sheet loads the image plugin its format needs and no other:
// tvcfont decodes PNG and BMP itself, and a JPEG sheet needs the JPEG plugin
// alone (Qt's plugin log says which libraries it loads).
void TestTvcfontCli::picture_reader_loads_only_its_plugin() {
#ifndef Q_OS_LINUX
    QSKIP("Qt's image plugins are shared libraries on Linux");
#else
    QFETCH(QByteArray, format);
    QFETCH(QString, plugin);
    if (!plugin.isEmpty() && !QImageWriter::supportedImageFormats().contains(format))
        QSKIP("no image plugin for the format installed here");
    // Replaces the font made by init(). Every row of every glyph is 0x18, binary 00011000, so the
    // sheet holds plain upright bars two pixels wide, and the result is as easy to state as 1024
    // equal bytes.
    write(QStringLiteral("@/font.fnt"), QByteArray(1024, '\x18'));
    QCOMPARE(tvcfont({QStringLiteral("convert"), QStringLiteral("@/font.fnt"),
                      QStringLiteral("@/sheet.png")})
                 .status,
             0);
    const QString input = path(QStringLiteral("@/input.") + QString::fromLatin1(format));
    // The picture is converted here in the test process, so the plugin that writes it does not
    // appear in the log of the tvcfont run that follows.
    if (format != "png")
        QVERIFY(QImage(path(QStringLiteral("@/sheet.png"))).save(input, format, 100));
    else
        QVERIFY(QFile::copy(path(QStringLiteral("@/sheet.png")), input));

    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_DEBUG_PLUGINS"), QStringLiteral("1"));
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(TVCFONT_PATH),
                  {QStringLiteral("convert"), input, path(QStringLiteral("@/out.fnt"))});
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitCode(), 0);
    QCOMPARE(read(QStringLiteral("@/out.fnt")), QByteArray(1024, '\x18'));
    QStringList loaded;
    // Keeps the lines about image plugins that were really loaded. `unloaded library` contains
    // `loaded library`, so it has to be ruled out separately.
    for (const QString& line : QString::fromUtf8(process.readAllStandardError()).split('\n'))
        if (line.contains(QLatin1String("imageformats/")) &&
            line.contains(QLatin1String("loaded library")) && !line.contains("unloaded"))
            loaded << line;
    if (plugin.isEmpty()) {
        QVERIFY2(loaded.isEmpty(), qPrintable(loaded.join('\n')));
    } else {
        // Exactly one line is allowed, so a reader that tries further plugins fails even if the
        // right one is among them.
        QCOMPARE(loaded.size(), 1);
        QVERIFY2(loaded[0].contains(plugin), qPrintable(loaded[0]));
    }
#endif
}

// "\\?\C:\..." names the same file as "C:\...", for reading and for
// writing, on Windows.
void TestTvcfontCli::long_path_form() {
#ifndef Q_OS_WIN
    QSKIP("a Windows spelling of a path");
#else
    // Windows takes a path with this prefix literally and does not turn slashes into backslashes,
    // so the separators must be native before the prefix is added. The arguments do not begin with
    // `@` and pass through path() unchanged.
    const QString long_form = QStringLiteral("\\\\?\\") + QDir::toNativeSeparators(m_dir->path());
    const QByteArray font = bytes_of(every_byte_font());
    write(QStringLiteral("@/in.fnt"), font);
    const Run run = tvcfont({QStringLiteral("convert"), long_form + QStringLiteral("\\in.fnt"),
                             long_form + QStringLiteral("\\out.fnt")});
    QVERIFY2(run.status == 0, qPrintable(run.err));
    QCOMPARE(read(QStringLiteral("@/out.fnt")), font);
#endif
}

// QImage needs no GUI application object, so the tests run without a display.
QTEST_GUILESS_MAIN(TestTvcfontCli)
#include "test_tvcfont_cli.moc"
