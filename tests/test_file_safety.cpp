// The file layer against what a hostile user can put at a path: FIFOs,
// device nodes, sockets and links to them are never replaced by a save, a
// loop of links and a read-only mount are named for what they are, and a
// name with control characters cannot split a message. Every special file is
// made inside the test's own temporary folder.

#include "formats/loader/file_io.h"
#include "formats/loader/font_file.h"
#include "formats/sheet/png_sheet.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

using namespace tvc;

namespace {

// Makes the special file `kind` at `path`; false when the system refuses
// (a character device needs root).
bool make_special(const QString& kind, const QString& path) {
    const QByteArray p = QFile::encodeName(path);
    if (kind == "fifo")
        return mkfifo(p.constData(), 0644) == 0;
    if (kind == "character device") // the same numbers as the null device
        return mknod(p.constData(), S_IFCHR | 0666, makedev(1, 3)) == 0;
    if (kind == "socket") {
        const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (fd < 0 || static_cast<std::size_t>(p.size()) >= sizeof address.sun_path)
            return false;
        std::copy(p.begin(), p.end(), address.sun_path);
        const bool bound = bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        close(fd);
        return bound;
    }
    return false;
}

mode_t type_of(const QString& path) {
    struct stat st {};
    return lstat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & S_IFMT) : 0;
}

using Save = std::function<QString(const QString&)>; // the reason, empty on success

} // namespace

class TestFileSafety : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void special_output_is_never_replaced_data();
    void special_output_is_never_replaced();
    void link_to_a_regular_file_is_saved_through();
    void link_loop_is_named();
    void read_only_mount_is_named();
    void printable_names_data();
    void printable_names();

private:
    QString path(const QString& name) const { return QDir(dir_->path()).filePath(name); }
    std::unique_ptr<QTemporaryDir> dir_;
};

void TestFileSafety::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
}

void TestFileSafety::special_output_is_never_replaced_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("through_link");
    QTest::addColumn<QString>("writer");
    for (const char* kind : {"fifo", "character device", "socket"})
        for (const bool link : {false, true})
            for (const char* writer : {"font", "sheet", "source"})
                QTest::addRow("%s%s, %s", link ? "link to " : "", kind, writer)
                    << QString::fromLatin1(kind) << link << QString::fromLatin1(writer);
}

// Refused before anything is written, with the reason, and the node keeps
// its kind: nothing is renamed over it.
void TestFileSafety::special_output_is_never_replaced() {
    QFETCH(QString, kind);
    QFETCH(bool, through_link);
    QFETCH(QString, writer);
    // .png names, which every writer takes
    const QString node = path(QStringLiteral("node.png"));
    if (!make_special(kind, node))
        QSKIP("the system does not let this test make that special file");
    const mode_t node_type = type_of(node);
    QString target = node;
    if (through_link) {
        target = path(QStringLiteral("link.png"));
        QVERIFY(QFile::link(node, target));
    }
    const QMap<QString, Save> writers{
        {"font", [](const QString& p) { return save_font_file(p, FontData{}).reason; }},
        {"sheet", [](const QString& p) { return export_font_sheet(p, FontData{}).reason; }},
        {"source", [](const QString& p) { return save_font_content(p, "x").reason; }},
    };
    const QString reason = writers[writer](target);
    QVERIFY2(reason.startsWith(QStringLiteral("nem közönséges fájl, hanem ")), qPrintable(reason));
    QCOMPARE(type_of(node), node_type);
    QStringList expected{QStringLiteral("node.png")};
    if (through_link)
        expected << QStringLiteral("link.png");
    expected.sort();
    QCOMPARE(QDir(dir_->path())
                 .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System),
             expected);
}

// A link to a regular file stays a link, and the file it points to gets the font.
void TestFileSafety::link_to_a_regular_file_is_saved_through() {
    QVERIFY(QDir(dir_->path()).mkdir("real"));
    const QString file = path(QStringLiteral("real/font.fnt"));
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    const QString link = path(QStringLiteral("link.fnt"));
    QVERIFY(QFile::link(file, link));
    FontData font{};
    font[5] = 0x42;
    QVERIFY(save_font_file(link, font).ok);
    QCOMPARE(type_of(link), mode_t{S_IFLNK});
    QCOMPARE(*load_font_file(file).font, font);
}

void TestFileSafety::link_loop_is_named() {
    const QString a = path(QStringLiteral("a.fnt"));
    const QString b = path(QStringLiteral("b.fnt"));
    QVERIFY(QFile::link(b, a));
    QVERIFY(QFile::link(a, b));
    const QString loop = QStringLiteral("a szimbolikus hivatkozások körbe mutatnak");
    QCOMPARE(load_font_file(a).reason, loop);
    QCOMPARE(import_font_sheet(a).reason, loop);
    QCOMPARE(save_font_file(a, FontData{}).reason, loop);
    QCOMPARE(type_of(a), mode_t{S_IFLNK});
}

// A tmpfs mounted read-only inside the temporary folder; skipped where the
// test may not mount.
void TestFileSafety::read_only_mount_is_named() {
    const QString mount_point = path(QStringLiteral("ro"));
    QVERIFY(QDir(dir_->path()).mkdir("ro"));
    const QByteArray target = QFile::encodeName(mount_point);
    if (mount("tvc-test", target.constData(), "tmpfs", 0, "size=64k") != 0)
        QSKIP("no permission to mount a file system");
    QFile existing(mount_point + "/old.fnt");
    const bool created = existing.open(QIODevice::WriteOnly) && existing.write("old") == 3;
    existing.close();
    const bool remounted =
        mount("tvc-test", target.constData(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=64k") == 0;
    const QString for_new = save_font_file(mount_point + "/new.fnt", FontData{}).reason;
    const QString for_old = save_font_file(mount_point + "/old.fnt", FontData{}).reason;
    umount2(target.constData(), MNT_DETACH);
    QVERIFY(created);
    QVERIFY(remounted);
    QCOMPARE(for_new, QStringLiteral("a fájlrendszer csak olvasható"));
    QCOMPARE(for_old, QStringLiteral("a fájlrendszer csak olvasható"));
}

void TestFileSafety::printable_names_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("shown");
    QTest::newRow("plain, accents kept") << "betűk.fnt"
                                         << "betűk.fnt";
    QTest::newRow("newline") << "a\nb.fnt"
                             << "a\\nb.fnt";
    QTest::newRow("carriage return and tab") << "a\r\tb"
                                             << "a\\r\\tb";
    QTest::newRow("escape") << "x\x1b[31m"
                            << "x\\x1b[31m";
    QTest::newRow("C1 control") << QString(QChar(0x85)) << "\\x85";
    QTest::newRow("line separator") << QString(QChar(0x2028)) << "\\u2028";
}

void TestFileSafety::printable_names() {
    QFETCH(QString, name);
    QFETCH(QString, shown);
    QCOMPARE(printable_name(name), shown);
    // and the message that names it stays on one line
    FileReport report;
    report.file_name = name;
    report.fail(QStringLiteral("Mentési hiba"), QStringLiteral("ok"));
    QCOMPARE(report.status_message, "Mentési hiba: " + shown + ": ok");
}

QTEST_GUILESS_MAIN(TestFileSafety)
#include "test_file_safety.moc"
