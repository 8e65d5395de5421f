// tvcfont as a hostile user meets it, run as a child process with its
// arguments as raw bytes: special files at the output path, names that are
// not UTF-8, a full output device, what reaches the standard error, and the
// peak memory on files that claim enormous sizes. Every special file is made
// inside the test's own temporary folder.

#include "formats/sheet/png_sheet.h"
#include "model/font_data.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace tvc;

namespace {

struct RawRun {
    int status = -1; // the exit status; -1 when killed or not run
    QByteArray out;
    QByteArray err;
    long peak_rss_kib = 0;
};

struct RunOptions {
    QByteArray stdout_path;          // empty: a file of the run's own
    QByteArray environment_variable; // NAME=value, set in the child only
    int timeout_ms = 60000;          // killed after this long: status -1
};

QByteArray slurp(const QByteArray& path) {
    QFile f(QFile::decodeName(path));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Runs tvcfont with `arguments` exactly as given, byte for byte, and reads
// its exit status and peak memory from wait4().
RawRun run_tvcfont(const QByteArray& folder, const std::vector<QByteArray>& arguments,
                   const RunOptions& options = {}) {
    const QByteArray out_path =
        options.stdout_path.isEmpty() ? folder + "/.stdout" : options.stdout_path;
    const QByteArray err_path = folder + "/.stderr";
    std::vector<QByteArray> owned{QByteArray(TVCFONT_PATH)};
    owned.insert(owned.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (QByteArray& a : owned)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    const pid_t pid = fork();
    if (pid == 0) {
        const int out = open(out_path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = open(err_path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out < 0 || err < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0)
            _exit(127);
        if (!options.environment_variable.isEmpty())
            putenv(const_cast<char*>(options.environment_variable.constData()));
        execv(argv[0], argv.data());
        _exit(127);
    }
    RawRun run;
    int status = 0;
    rusage usage{};
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(options.timeout_ms);
    while (wait4(pid, &status, WNOHANG, &usage) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            wait4(pid, &status, 0, &usage);
            return run;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (WIFEXITED(status))
        run.status = WEXITSTATUS(status);
    run.peak_rss_kib = usage.ru_maxrss;
    if (options.stdout_path.isEmpty())
        run.out = slurp(out_path);
    run.err = slurp(err_path);
    QFile::remove(QFile::decodeName(out_path));
    QFile::remove(QFile::decodeName(err_path));
    return run;
}

// Makes a special file inside the test folder; false where the system refuses.
bool make_special(const QByteArray& kind, const QByteArray& path) {
    if (kind == "fifo")
        return mkfifo(path.constData(), 0644) == 0;
    if (kind == "character device")
        return mknod(path.constData(), S_IFCHR | 0666, makedev(1, 3)) == 0;
    if (kind == "socket") {
        const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (fd < 0 || static_cast<std::size_t>(path.size()) >= sizeof address.sun_path)
            return false;
        std::copy(path.begin(), path.end(), address.sun_path);
        const bool bound = bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        close(fd);
        return bound;
    }
    return false;
}

QByteArray big_endian(quint32 v) {
    QByteArray b(4, '\0');
    for (int i = 0; i < 4; ++i)
        b[i] = static_cast<char>(v >> (24 - 8 * i));
    return b;
}

quint32 png_crc(const QByteArray& data) {
    quint32 crc = 0xFFFFFFFFu;
    for (const char ch : data) {
        crc ^= static_cast<quint8>(ch);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

mode_t type_of(const QByteArray& path) {
    struct stat st {};
    return lstat(path.constData(), &st) == 0 ? (st.st_mode & S_IFMT) : 0;
}

QByteArray test_font_bytes() {
    QByteArray bytes(static_cast<qsizetype>(FONT_BYTES), '\0');
    for (qsizetype i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i * 73 + 41);
    return bytes;
}

} // namespace

class TestTvcfontReliability : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void special_output_is_refused_data();
    void special_output_is_refused();
    void names_that_are_not_utf8_data();
    void names_that_are_not_utf8();
    void input_flipped_to_a_fifo();
    void names_print_escaped_from_every_command_data();
    void names_print_escaped_from_every_command();
    void picture_recognised_by_its_content_data();
    void picture_recognised_by_its_content();
    void help_to_a_full_device_data();
    void help_to_a_full_device();
    void standard_error_passes_through();
    void libpng_stays_out_of_the_report();
    void control_characters_in_a_name_data();
    void control_characters_in_a_name();
    void peak_memory_is_bounded_data();
    void peak_memory_is_bounded();

private:
    QByteArray path(const QByteArray& name) const { return folder_ + '/' + name; }
    QStringList entries() const {
        return QDir(dir_->path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }
    std::unique_ptr<QTemporaryDir> dir_;
    QByteArray folder_;
};

void TestTvcfontReliability::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    folder_ = QFile::encodeName(dir_->path());
    QFile font(QFile::decodeName(path("font.fnt")));
    QVERIFY(font.open(QIODevice::WriteOnly));
    QCOMPARE(font.write(test_font_bytes()), qint64{FONT_BYTES});
}

void TestTvcfontReliability::special_output_is_refused_data() {
    QTest::addColumn<QByteArray>("kind");
    QTest::addColumn<bool>("through_link");
    QTest::addColumn<QByteArray>("command");
    QTest::addColumn<QByteArray>("extension");
    for (const char* ext : {".fnt", ".bin", ".png", ".c", ".h", ".asm"})
        QTest::addRow("fifo as %s", ext)
            << QByteArray("fifo") << false << QByteArray("convert") << QByteArray(ext);
    QTest::newRow("fifo as preview")
        << QByteArray("fifo") << false << QByteArray("preview") << QByteArray(".png");
    QTest::newRow("character device")
        << QByteArray("character device") << false << QByteArray("convert") << QByteArray(".fnt");
    QTest::newRow("socket") << QByteArray("socket") << false << QByteArray("convert")
                            << QByteArray(".png");
    QTest::newRow("link to a fifo")
        << QByteArray("fifo") << true << QByteArray("convert") << QByteArray(".h");
    QTest::newRow("link to a character device, preview")
        << QByteArray("character device") << true << QByteArray("preview") << QByteArray(".png");
}

// Refused before anything is written, in one line with the reason; the
// special file keeps its kind and nothing new appears beside it.
void TestTvcfontReliability::special_output_is_refused() {
    QFETCH(QByteArray, kind);
    QFETCH(bool, through_link);
    QFETCH(QByteArray, command);
    QFETCH(QByteArray, extension);
    const QByteArray node = path("node" + extension);
    if (!make_special(kind, node))
        QSKIP("the system does not let this test make that special file");
    const mode_t node_type = type_of(node);
    QByteArray output = node;
    if (through_link) {
        output = path("link" + extension);
        QVERIFY(symlink(node.constData(), output.constData()) == 0);
    }
    const QStringList before = entries();
    const RawRun run = run_tvcfont(folder_, {command, path("font.fnt"), output});
    QCOMPARE(run.status, 1);
    QVERIFY2(run.err.contains(": nem közönséges fájl, hanem "), run.err.constData());
    QCOMPARE(run.err.count('\n'), 1);
    QCOMPARE(type_of(node), node_type);
    QCOMPARE(entries(), before);
}

void TestTvcfontReliability::names_that_are_not_utf8_data() {
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<QByteArray>("existing");
    QTest::newRow("output") << QByteArray("font.fnt") << QByteArray("out\xff.fnt") << QByteArray();
    QTest::newRow("input that exists")
        << QByteArray("in\xff.fnt") << QByteArray("out.fnt") << QByteArray("in\xff.fnt");
    QTest::newRow("Latin-1 accent in the output")
        << QByteArray("font.fnt") << QByteArray("bet\xfb.png") << QByteArray();
}

// Refused with the bytes shown as they came, and no file under another name.
void TestTvcfontReliability::names_that_are_not_utf8() {
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, output);
    QFETCH(QByteArray, existing);
    if (!existing.isEmpty()) // Qt cannot name it: a hard link by the system's call
        QVERIFY(link(path("font.fnt").constData(), path(existing).constData()) == 0);
    const QStringList before = entries();
    const RawRun run = run_tvcfont(folder_, {"convert", path(input), path(output)});
    const QStringList after = entries();
    if (!existing.isEmpty()) // nor can QTemporaryDir remove it
        unlink(path(existing).constData());
    QCOMPARE(run.status, 2);
    QVERIFY2(run.err.contains("nem érvényes UTF-8"), run.err.constData());
    QVERIFY2(run.err.contains("\\x"), run.err.constData());
    QCOMPARE(run.err.count('\n'), 1);
    QCOMPARE(after, before);
}

// Another process keeps swapping the input between a regular file and a FIFO
// while tvcfont reads it 200 times: no run blocks on the FIFO, and each one
// reads the font or says why not.
void TestTvcfontReliability::input_flipped_to_a_fifo() {
    const QByteArray input = path("in.fnt"), fifo_new = path("fifo.new"),
                     file_new = path("file.new");
    std::jthread flipper([&](const std::stop_token& stop) {
        while (!stop.stop_requested()) {
            ::unlink(fifo_new.constData());
            if (mkfifo(fifo_new.constData(), 0644) == 0)
                ::rename(fifo_new.constData(), input.constData());
            std::this_thread::sleep_for(std::chrono::microseconds(500));
            QFile::copy(QFile::decodeName(path("font.fnt")), QFile::decodeName(file_new));
            ::rename(file_new.constData(), input.constData());
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
    });
    int loaded = 0;
    for (int i = 0; i < 200; ++i) {
        const RawRun run = run_tvcfont(folder_, {"info", input}, {{}, {}, 5000});
        QVERIFY2(run.status == 0 || run.status == 1, "a run hung on the FIFO");
        if (run.status == 0) {
            ++loaded;
            QVERIFY2(run.out.contains("Formátum: .FNT"), run.out.constData());
        } else {
            QCOMPARE(run.err, "Hiba betöltéskor: " + input + ": nem közönséges fájl, hanem FIFO\n");
        }
    }
    qInfo("%d of 200 read the font", loaded);
}

void TestTvcfontReliability::names_print_escaped_from_every_command_data() {
    QTest::addColumn<std::vector<QByteArray>>("arguments"); // @ stands for the input
    QTest::newRow("convert") << std::vector<QByteArray>{"convert", "@", "out.fnt"};
    QTest::newRow("convert to a sheet") << std::vector<QByteArray>{"convert", "@", "out.png"};
    QTest::newRow("convert to the standard output")
        << std::vector<QByteArray>{"convert", "--to", "tvc", "@", "-"};
    QTest::newRow("info") << std::vector<QByteArray>{"info", "@"};
    QTest::newRow("check") << std::vector<QByteArray>{"check", "@"};
    QTest::newRow("preview") << std::vector<QByteArray>{"preview", "@", "frame.png"};
    QTest::newRow("a missing input") << std::vector<QByteArray>{"info", "@.gone"};
}

// A name holding an escape sequence, a bell and a newline reaches the
// terminal escaped from every command, in its lines on either stream
// (the input is 100 bytes long, so that a warning names it too).
void TestTvcfontReliability::names_print_escaped_from_every_command() {
    QFETCH(std::vector<QByteArray>, arguments);
    const QByteArray name = "a\x1b[31m\x07\nb.fnt";
    QFile font(QFile::decodeName(path(name)));
    QVERIFY(font.open(QIODevice::WriteOnly));
    font.write(test_font_bytes().left(100));
    font.close();
    for (QByteArray& a : arguments)
        if (a.startsWith('@'))
            a = path(name) + a.mid(1);
        else if (a.contains('.')) // an output
            a = path(a);
    const RawRun run = run_tvcfont(folder_, arguments);
    QVERIFY2(run.status == 0 || run.status == 1, run.err.constData());
    const QByteArray text = arguments.back() == "-" ? run.err : run.out + run.err;
    QVERIFY2(text.contains("a\\x1b[31m\\x07\\nb.fnt"), text.constData());
    for (const char c : text)
        QVERIFY2(c == '\n' || static_cast<unsigned char>(c) >= 0x20, text.constData());
}

void TestTvcfontReliability::picture_recognised_by_its_content_data() {
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("picture");
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    const QByteArray bytes = test_font_bytes();
    FontData font{};
    std::copy(bytes.begin(), bytes.end(), font.begin());
    QVERIFY(font_sheet_image(font).save(&buffer, "PNG"));
    QTest::newRow("a PNG named .dat") << QByteArray("sheet.dat") << png << true;
    QTest::newRow("a PNG without an extension") << QByteArray("sheet") << png << true;
    QByteArray bm = test_font_bytes();
    bm[0] = 'B';
    bm[1] = 'M';
    QTest::newRow("a raw font that begins with BM") << QByteArray("font.dat") << bm << false;
    QTest::newRow("a PNG named .fnt is a raw font") << QByteArray("sheet.fnt") << png << false;
}

// For an extension no format names, the content decides: a picture is read
// as a font sheet.
void TestTvcfontReliability::picture_recognised_by_its_content() {
    QFETCH(QByteArray, name);
    QFETCH(QByteArray, content);
    QFETCH(bool, picture);
    QFile file(QFile::decodeName(path(name)));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();
    const RawRun run = run_tvcfont(folder_, {"convert", path(name), path("out.fnt")});
    QCOMPARE(run.status, 0);
    QCOMPARE(run.out.startsWith("PNG kép sikeresen importálva"), picture);
    if (picture)
        QCOMPARE(slurp(path("out.fnt")), test_font_bytes());
}

void TestTvcfontReliability::help_to_a_full_device_data() {
    QTest::addColumn<QByteArray>("argument");
    QTest::newRow("--help") << QByteArray("--help");
    QTest::newRow("--version") << QByteArray("--version");
    QTest::newRow("preview --help") << QByteArray("preview");
    QTest::newRow("a font to the standard output") << QByteArray("convert");
}

// A copy of the full device, made in the test folder: every write fails.
void TestTvcfontReliability::help_to_a_full_device() {
    QFETCH(QByteArray, argument);
    const QByteArray full = path("full");
    if (mknod(full.constData(), S_IFCHR | 0666, makedev(1, 7)) != 0)
        QSKIP("no permission to make a device node");
    std::vector<QByteArray> arguments{argument};
    if (argument == "preview")
        arguments.push_back("--help");
    if (argument == "convert")
        arguments = {argument, "--to", "tvc", path("font.fnt"), "-"};
    const RawRun run = run_tvcfont(folder_, arguments, {full, {}});
    QCOMPARE(run.status, 1);
    // What failed is said, and nothing claims the bytes were written.
    QVERIFY2(run.err.contains("A kimenet nem írható: "), run.err.constData());
    QVERIFY2(!run.err.contains("Kiírva"), run.err.constData());
}

// A message from Qt while a command runs (here its plugin loader's, asked
// for through the environment: it looks at each image plugin as the command
// writes the picture) reaches the standard error.
void TestTvcfontReliability::standard_error_passes_through() {
    const RawRun run = run_tvcfont(folder_, {"convert", path("font.fnt"), path("out.png")},
                                   {{}, "QT_DEBUG_PLUGINS=1"});
    QCOMPARE(run.status, 0);
    QVERIFY2(run.err.contains("looking at"), run.err.constData());
}

// A PNG whose chunks are whole but whose image data is too short: libpng
// prints its own complaint, which stays out of the one-line report.
void TestTvcfontReliability::libpng_stays_out_of_the_report() {
    QImage small(16, 16, QImage::Format_RGB32);
    small.fill(Qt::white);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QVERIFY(small.save(&buffer, "PNG"));
    // The IDAT chunk again, with the compressed data of one row only.
    const QByteArray one_row = qCompress(QByteArray(1 + 16 * 3, '\0')).mid(4);
    const qsizetype idat = png.indexOf("IDAT") - 4;
    QVERIFY(idat > 0);
    const QByteArray body = "IDAT" + one_row;
    const QByteArray chunk =
        big_endian(static_cast<quint32>(one_row.size())) + body + big_endian(png_crc(body));
    const QByteArray cut = png.left(idat) + chunk + png.mid(png.indexOf("IEND") - 4);
    QFile file(QFile::decodeName(path("short.png")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(cut);
    file.close();

    const RawRun run = run_tvcfont(folder_, {"convert", path("short.png"), path("out.fnt")});
    QCOMPARE(run.status, 1);
    QCOMPARE(run.err, "Import hiba: " + path("short.png") + ": hibás vagy csonka képadat\n");
}

void TestTvcfontReliability::control_characters_in_a_name_data() {
    QTest::addColumn<QByteArray>("command");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("shown");
    QTest::newRow("an output under a missing folder")
        << QByteArray("convert") << 1 << QByteArray("no\\nsuch/out\\x1b.fnt: a mappa nem létezik");
    // the usage message quotes what it does not know
    QTest::newRow("an unknown command")
        << QByteArray("fr\nob") << 2 << QByteArray("Ismeretlen parancs: fr\\nob");
}

// A newline or an escape in a name never splits or colours the one line.
void TestTvcfontReliability::control_characters_in_a_name() {
    QFETCH(QByteArray, command);
    QFETCH(int, status);
    QFETCH(QByteArray, shown);
    const RawRun run =
        run_tvcfont(folder_, {command, path("font.fnt"), path("no\nsuch/out\x1b.fnt")});
    QCOMPARE(run.status, status);
    QCOMPARE(run.err.count('\n'), 1);
    QVERIFY2(run.err.contains(shown), run.err.constData());
}

void TestTvcfontReliability::peak_memory_is_bounded_data() {
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<qint64>("sparse_size"); // 0: the file from tests/data/hostile
    QTest::addColumn<int>("status");
    for (const char* name : {"chunk_claims_2gib.png", "chunk_past_end.png",
                             "header_claims_100000x100000.png", "wrong_crc.png"})
        QTest::newRow(name) << QByteArray(name) << qint64{0} << 1;
    QTest::newRow("a picture 16 million pixels wide, its pixels missing")
        << QByteArray("row_16449281_wide.bmp") << qint64{0} << 1;
    QTest::newRow("an MNG with no picture, as .png")
        << QByteArray("mng_without_picture") << qint64{0} << 1;
    const qint64 eight_gib = qint64{8} << 30;
    for (const char* name : {"sparse.png", "sparse.bmp", "sparse.c"})
        QTest::newRow(name) << QByteArray(name) << eight_gib << 1;
    for (const char* name : {"sparse.fnt", "sparse.pf", "sparse.64c", "sparse"})
        QTest::newRow(name) << QByteArray(name) << eight_gib << 0;
}

// Whatever a file claims, converting it stays under 200 MB.
void TestTvcfontReliability::peak_memory_is_bounded() {
    QFETCH(QByteArray, name);
    QFETCH(qint64, sparse_size);
    QFETCH(int, status);
    QByteArray input = path(name);
    if (sparse_size == 0) {
        const QString source = QStringLiteral(TVC_TEST_DATA_DIR "/hostile/") + name;
        input = path("input.png");
        QVERIFY(QFile::copy(source, QFile::decodeName(input)));
    } else {
        QFile file(QFile::decodeName(input));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.resize(sparse_size));
    }
    const RawRun run = run_tvcfont(folder_, {"convert", input, path("out.fnt")});
    QCOMPARE(run.status, status);
#ifndef TVC_SANITIZED
    QVERIFY2(run.peak_rss_kib < 200 * 1000, qPrintable(QString::number(run.peak_rss_kib)));
#endif
}

QTEST_GUILESS_MAIN(TestTvcfontReliability)
#include "test_tvcfont_reliability.moc"
