// The one saver and the one opener on every platform the program ships for:
// a save creates or replaces a file whole, leaves nothing beside it, clears
// what killed saves left, and refuses what is not a regular file with a
// reason. On Windows also the names that are devices in every folder and the
// long paths that need the "\\?\" form. Every file is made in the test's own
// temporary folder.

#include "formats/loader/disk_files.h"
#include "formats/loader/file_reasons.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <chrono>
#include <memory>
#include <thread>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace tvc;

namespace {

constexpr char SAVE_UNTIL_KILLED[] = "--save-until-killed";

// The reason a save gives, empty when it is done.
QString save(const QString& path, QByteArrayView data) {
    return replace_file(path, data).value_or(QString());
}

QByteArray content_of(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

bool write_plain(const QString& path, const QByteArray& data) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

QStringList all_names(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::Hidden |
                                  QDir::NoDotAndDotDot);
}

// The names a user sees in the folder: not the hidden ones (by attribute on
// Windows, by the leading dot elsewhere).
QStringList visible_names(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
}

// The name a save of `output` gives its temporary file: the prefix, the
// 32-bit FNV-1a of the output's name in UTF-8, and six letters or digits.
QString temporary_name_of(const QString& output, const QString& letters) {
    quint32 hash = 2166136261U;
    for (const char c : output.toUtf8())
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619U;
    return QString::fromLatin1(TEMPORARY_FILE_PREFIX) +
           QString::number(hash, 16).rightJustified(8, u'0') + u'-' + letters +
           QStringLiteral(".tmp");
}

bool is_temporary_of_o(const QString& name) {
    return name.startsWith(temporary_name_of(QStringLiteral("o.fnt"), {}).chopped(4)) &&
           name.endsWith(u".tmp");
}

// A leftover as a killed save leaves it, last written `age_seconds` ago
// (negative: in the future, as a share with a fast clock shows it).
bool make_leftover(const QString& path, int age_seconds) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write("left") != 4 || !f.flush())
        return false;
    const bool dated = f.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-age_seconds),
                                     QFileDevice::FileModificationTime);
    f.close();
#ifdef Q_OS_WIN
    SetFileAttributesW(reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(path).utf16()),
                       FILE_ATTRIBUTE_HIDDEN);
#endif
    return dated;
}

bool make_read_only(const QString& path) {
#ifdef Q_OS_WIN
    return SetFileAttributesW(
        reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(path).utf16()),
        FILE_ATTRIBUTE_READONLY);
#else
    return ::chmod(QFile::encodeName(path).constData(), 0444) == 0;
#endif
}

bool running_as_root() {
#ifdef Q_OS_WIN
    return false;
#else
    return ::geteuid() == 0;
#endif
}

bool under_wine() {
#ifdef Q_OS_WIN
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll && GetProcAddress(ntdll, "wine_get_version");
#else
    return false;
#endif
}

// Runs `call` on a thread of its own and gives its answer, or nothing when it
// has not returned within a minute: an open that blocks fails the test
// instead of hanging the run. A blocked thread is left behind.
template <typename Call> auto within_a_minute(Call call) -> std::optional<decltype(call())> {
    auto answer = std::make_shared<std::optional<decltype(call())>>();
    QThread* thread = QThread::create([answer, call] { *answer = call(); });
    thread->start();
    if (!thread->wait(QDeadlineTimer(60000)))
        return std::nullopt;
    delete thread;
    return *answer;
}

// The child that killed_saves_leave_old_or_new_bytes() kills: saves the two
// contents in turn, says so after the first, and goes on until it is killed.
int save_until_killed(const QString& output) {
    const QByteArray old_bytes(1 << 16, 'A');
    const QByteArray new_bytes(1 << 16, 'B');
    for (int k = 0;; ++k) {
        replace_file(output, k % 2 ? old_bytes : new_bytes);
        if (k == 0) {
            std::fputs("saving\n", stdout);
            std::fflush(stdout);
        }
    }
}

} // namespace

class TestDiskFiles : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void save_creates_then_replaces_data();
    void save_creates_then_replaces();
    void killed_saves_leave_old_or_new_bytes();
    void longest_name_is_written_twice_data();
    void longest_name_is_written_twice();
    void longer_name_is_refused_data();
    void longer_name_is_refused();
    void leftover_temporaries_data();
    void leftover_temporaries();
    void folder_is_refused_data();
    void folder_is_refused();
    void read_only_target_is_refused();
    void missing_folder_data();
    void missing_folder();
#ifdef Q_OS_WIN
    void device_names_are_refused_data();
    void device_names_are_refused();
    void long_paths_are_written_and_read_data();
    void long_paths_are_written_and_read();
    void file_open_in_another_program_data();
    void file_open_in_another_program();
    void replaced_file_keeps_its_attributes();
    void links_data();
    void links();
#endif

private:
    QString path(const QString& name) const {
        return QDir(dir_->path()).filePath(name);
    }
    std::unique_ptr<QTemporaryDir> dir_;
};

void TestDiskFiles::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
}

void TestDiskFiles::save_creates_then_replaces_data() {
    QTest::addColumn<QByteArray>("first");
    QTest::addColumn<QByteArray>("second");
    QTest::newRow("a font, then another") << QByteArray(1024, 'a') << QByteArray(1024, 'b');
    QTest::newRow("longer, then shorter") << QByteArray(1 << 20, 'x') << QByteArray("y");
    QTest::newRow("empty, then bytes") << QByteArray() << QByteArray("\0\r\n\x1a", 4);
    QTest::newRow("bytes, then empty") << QByteArray("\r\n", 2) << QByteArray();
}

// The file holds exactly what the last save gave, is not hidden, and is
// alone in its folder: the temporary file went onto it.
void TestDiskFiles::save_creates_then_replaces() {
    QFETCH(QByteArray, first);
    QFETCH(QByteArray, second);
    const QString out = path(QStringLiteral("betűk.fnt"));
    QCOMPARE(save(out, first), QString());
    QCOMPARE(content_of(out), first);
    QCOMPARE(all_names(dir_->path()), QStringList{QStringLiteral("betűk.fnt")});
    QCOMPARE(save(out, second), QString());
    QCOMPARE(content_of(out), second);
    QCOMPARE(all_names(dir_->path()), QStringList{QStringLiteral("betűk.fnt")});
    QVERIFY(!QFileInfo(out).isHidden());

    const InputFile input = open_input_file(out);
    QVERIFY2(input.file, qPrintable(input.reason));
    QCOMPARE(input.file->readAll(), second);
}

// A save killed at any moment leaves the old bytes or the new ones, never a
// mixture or nothing, and nothing beside the output that a user would see.
// The saves run in a child process, so that the kill is a real one on every
// system.
void TestDiskFiles::killed_saves_leave_old_or_new_bytes() {
    const QString out = path(QStringLiteral("o.fnt"));
    const QByteArray old_bytes(1 << 16, 'A');
    const QByteArray new_bytes(1 << 16, 'B');
    QCOMPARE(save(out, old_bytes), QString());
    for (int i = 0; i < 20; ++i) {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(),
                    {QString::fromLatin1(SAVE_UNTIL_KILLED), out});
        QVERIFY2(child.waitForReadyRead(30000), qPrintable(child.errorString()));
        std::this_thread::sleep_for(
            std::chrono::microseconds(QRandomGenerator::global()->bounded(20000)));
        child.kill();
        QVERIFY(child.waitForFinished(30000));
        const QByteArray now = content_of(out);
        QVERIFY2(now == old_bytes || now == new_bytes,
                 qPrintable(QStringLiteral("after kill %1: %2 bytes").arg(i).arg(now.size())));
        QStringList seen = visible_names(dir_->path());
#ifdef Q_OS_WIN
        // Windows hides by attribute, not by the leading dot, and the
        // temporary file takes the output's attributes in the instant before
        // its rename: a kill in that instant leaves it in sight, whole, until
        // a later save removes it.
        seen.removeIf([](const QString& name) { return is_temporary_of_o(name); });
#endif
        QVERIFY2(seen == QStringList{QStringLiteral("o.fnt")}, qPrintable(seen.join(u' ')));
    }
    for (const QString& left : all_names(dir_->path()))
        QVERIFY2(left == u"o.fnt" || is_temporary_of_o(left), qPrintable(left));
}

void TestDiskFiles::longest_name_is_written_twice_data() {
    QTest::addColumn<QString>("name");
#ifdef Q_OS_WIN
    // NTFS counts a name in UTF-16 units.
    QTest::newRow("255 letters") << QString(251, u'n') + QStringLiteral(".fnt");
    QTest::newRow("255 accented letters") << QString(251, u'ő') + QStringLiteral(".fnt");
#else
    // ext4 counts a name in bytes of UTF-8.
    QTest::newRow("255 bytes of letters") << QString(251, u'n') + QStringLiteral(".fnt");
    QTest::newRow("255 bytes, accented") << QString(125, u'ő') + QStringLiteral("n.fnt");
#endif
}

// A name as long as the file system allows is replaced like any other: the
// temporary name beside it is short and our own.
void TestDiskFiles::longest_name_is_written_twice() {
    QFETCH(QString, name);
    // Wine keeps a Windows name under its UTF-8 spelling on the Linux file
    // system, where 255 accented letters take 506 of the 255 bytes a name may
    // have. Windows itself takes them.
    if (under_wine() && name.toUtf8().size() > 255)
        QSKIP("Wine stores the name in more bytes than its file system allows");
    const QString out = path(name);
    QCOMPARE(save(out, "one"), QString());
    QCOMPARE(save(out, "two"), QString());
    QCOMPARE(content_of(out), QByteArray("two"));
    QCOMPARE(all_names(dir_->path()), QStringList{name});
}

void TestDiskFiles::longer_name_is_refused_data() {
    QTest::addColumn<QString>("name");
#ifdef Q_OS_WIN
    QTest::newRow("256 letters") << QString(252, u'n') + QStringLiteral(".fnt");
#else
    QTest::newRow("256 bytes of letters") << QString(252, u'n') + QStringLiteral(".fnt");
    QTest::newRow("256 bytes, accented") << QString(125, u'ő') + QStringLiteral("nn.fnt");
#endif
}

// One unit over the limit: named for what it is, as output and as input, and
// nothing is left behind.
void TestDiskFiles::longer_name_is_refused() {
    QFETCH(QString, name);
    QCOMPARE(save(path(name), "font"), reasons::name_too_long());
    QCOMPARE(open_input_file(path(name)).reason, reasons::name_too_long());
    QCOMPARE(all_names(dir_->path()), QStringList{});
}

void TestDiskFiles::leftover_temporaries_data() {
    QTest::addColumn<QString>("of");
    QTest::addColumn<int>("age_seconds");
    QTest::addColumn<bool>("removed");
    QTest::newRow("of this output, two minutes old") << "font.fnt" << 120 << true;
    QTest::newRow("of this output, a day old") << "font.fnt" << 86400 << true;
    QTest::newRow("of this output, fresh: a save may be running") << "font.fnt" << 5 << false;
    QTest::newRow("of this output, dated an hour ahead") << "font.fnt" << -3600 << false;
    QTest::newRow("of another output, two minutes old") << "other.fnt" << 120 << false;
}

// What a killed save left beside the output goes at the next save of that
// output once it is more than a minute old; a younger one, one dated in the
// future (a share whose clock is ahead) and another output's stay.
void TestDiskFiles::leftover_temporaries() {
    QFETCH(QString, of);
    QFETCH(int, age_seconds);
    QFETCH(bool, removed);
    const QString out = path(QStringLiteral("font.fnt"));
    QCOMPARE(save(out, "first"), QString());
    const QString leftover = path(temporary_name_of(of, QStringLiteral("k1ll3d")));
    QVERIFY(make_leftover(leftover, age_seconds));
    QCOMPARE(save(out, "second"), QString());
    QCOMPARE(QFile::exists(leftover), !removed);
    QCOMPARE(content_of(out), QByteArray("second"));
    QCOMPARE(visible_names(dir_->path()), QStringList{QStringLiteral("font.fnt")});
}

void TestDiskFiles::folder_is_refused_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("as_output");
    QTest::newRow("output: a folder") << "d.fnt" << true;
    QTest::newRow("output: a folder, with a slash") << "d.fnt/" << true;
    QTest::newRow("output: the folder itself") << "d.fnt/." << true;
    QTest::newRow("input: a folder") << "d.fnt" << false;
    QTest::newRow("input: a folder, with a slash") << "d.fnt/" << false;
}

// Told for what it is, and the folder stays as it was with what it holds.
void TestDiskFiles::folder_is_refused() {
    QFETCH(QString, name);
    QFETCH(bool, as_output);
    QVERIFY(QDir(dir_->path()).mkdir(QStringLiteral("d.fnt")));
    QVERIFY(write_plain(path(QStringLiteral("d.fnt/inside")), "kept"));
    QString reason;
    if (as_output) {
        reason = save(path(name), "font");
    } else {
        const InputFile input = open_input_file(path(name));
        QVERIFY(!input.file);
        reason = input.reason;
    }
    QCOMPARE(reason, reasons::a_folder());
    QVERIFY(QFileInfo(path(QStringLiteral("d.fnt"))).isDir());
    QCOMPARE(all_names(path(QStringLiteral("d.fnt"))), QStringList{QStringLiteral("inside")});
    QCOMPARE(content_of(path(QStringLiteral("d.fnt/inside"))), QByteArray("kept"));
    QCOMPARE(all_names(dir_->path()), QStringList{QStringLiteral("d.fnt")});
}

// A file the user made read-only (the attribute on Windows, no write
// permission elsewhere) is not saved over, as Windows' own programs refuse
// it: the reason says so, and the file keeps its bytes and its protection.
void TestDiskFiles::read_only_target_is_refused() {
    if (running_as_root())
        QSKIP("root may write any file");
    const QString out = path(QStringLiteral("kész.fnt"));
    QVERIFY(write_plain(out, "old"));
    QVERIFY(make_read_only(out));
    QCOMPARE(save(out, "new"), reasons::write_protected());
    QCOMPARE(content_of(out), QByteArray("old"));
    QVERIFY(!QFileInfo(out).isWritable());
    QCOMPARE(all_names(dir_->path()), QStringList{QStringLiteral("kész.fnt")});
    // and it is read as any other file
    const InputFile input = open_input_file(out);
    QVERIFY2(input.file, qPrintable(input.reason));
    QCOMPARE(input.file->readAll(), QByteArray("old"));
    QFile(out).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

void TestDiskFiles::missing_folder_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("as_output");
    QTest::addColumn<QString>("reason");
    QTest::newRow("output in a missing folder")
        << "nincs/a.fnt" << true << reasons::missing_folder();
    QTest::newRow("output two missing folders deep")
        << "nincs/sem/a.fnt" << true << reasons::missing_folder();
    QTest::newRow("output under a file") << "file.fnt/a.fnt" << true << reasons::missing_folder();
    QTest::newRow("input in a missing folder") << "nincs/a.fnt" << false << reasons::missing_file();
    QTest::newRow("input under a file") << "file.fnt/a.fnt" << false << reasons::missing_file();
}

// Nothing is made on the way: no folder, no temporary file.
void TestDiskFiles::missing_folder() {
    QFETCH(QString, name);
    QFETCH(bool, as_output);
    QFETCH(QString, reason);
    QVERIFY(write_plain(path(QStringLiteral("file.fnt")), "file"));
    if (as_output) {
        QCOMPARE(save(path(name), "font"), reason);
    } else {
        const InputFile input = open_input_file(path(name));
        QVERIFY(!input.file);
        QCOMPARE(input.reason, reason);
    }
    QCOMPARE(all_names(dir_->path()), QStringList{QStringLiteral("file.fnt")});
    QCOMPARE(content_of(path(QStringLiteral("file.fnt"))), QByteArray("file"));
}

#ifdef Q_OS_WIN

void TestDiskFiles::device_names_are_refused_data() {
    QTest::addColumn<QString>("name");
    // Under Wine these names reach a device of the host (its serial and
    // printer ports), which a test must never open, were the refusal by
    // name to fail: there they are left to the tests of the names alone.
    QTest::addColumn<bool>("host_device");
    QTest::newRow("NUL") << "NUL" << false;
    QTest::newRow("nul, in small letters") << "nul" << false;
    QTest::newRow("CON") << "CON" << false;
    QTest::newRow("AUX") << "AUX" << true;
    QTest::newRow("COM1") << "COM1" << true;
    QTest::newRow("LPT1") << "LPT1" << true;
    QTest::newRow("\\\\.\\NUL") << R"(\\.\NUL)" << false;
    QTest::newRow("\\\\.\\COM1") << R"(\\.\COM1)" << true;
    QTest::newRow("NUL in a folder") << "@/NUL" << false;
    QTest::newRow("nul.fnt in a folder") << "@/nul.fnt" << false;
    QTest::newRow("COM1 with a space in a folder") << "@/COM1 .fnt" << true;
}

// A name that Windows takes for a device in any folder is no font file:
// refused as output and as input, at once, and nothing is made in the
// folder (neither a file under that name nor a temporary). The devices are
// never written, and the test never reads one.
void TestDiskFiles::device_names_are_refused() {
    QFETCH(QString, name);
    QFETCH(bool, host_device);
    if (host_device && under_wine())
        QSKIP("Wine maps this name to a device of the host system");
    name.replace(u'@', dir_->path());
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir_->path()));
    const auto saved = within_a_minute([name] { return save(name, "font"); });
    const auto opened = within_a_minute([name] { return open_input_file(name).reason; });
    QDir::setCurrent(previous);
    QVERIFY2(saved, "the save did not return");
    QVERIFY2(saved->startsWith(reasons::special_file()), qPrintable(*saved));
    QVERIFY2(opened, "the open did not return");
    QVERIFY2(opened->startsWith(reasons::special_file()), qPrintable(*opened));
    QCOMPARE(all_names(dir_->path()), QStringList{});
}

void TestDiskFiles::long_paths_are_written_and_read_data() {
    QTest::addColumn<bool>("windows_form");
    QTest::newRow("C:/... as the program has it") << false;
    QTest::newRow("\\\\?\\C:\\... as a user gives it") << true;
}

// Folders whose path is well over MAX_PATH (260 characters): a font is
// saved there twice and read back, in both spellings.
void TestDiskFiles::long_paths_are_written_and_read() {
    QFETCH(bool, windows_form);
    const QString deep =
        dir_->path() +
        QString(QStringLiteral("/mappa-") + QString(60, u'm')).repeated(5); // 5 * 67 characters
    QVERIFY(QDir().mkpath(deep));
    QString out = deep + QStringLiteral("/betűk.fnt");
    QVERIFY(out.size() > 360);
    if (windows_form)
        out = QStringLiteral("\\\\?\\") + QDir::toNativeSeparators(out);
    QCOMPARE(save(out, "one"), QString());
    QCOMPARE(save(out, "two"), QString());
    const InputFile input = open_input_file(out);
    QVERIFY2(input.file, qPrintable(input.reason));
    QCOMPARE(input.file->readAll(), QByteArray("two"));
    QCOMPARE(all_names(deep), QStringList{QStringLiteral("betűk.fnt")});
}

void TestDiskFiles::file_open_in_another_program_data() {
    QTest::addColumn<DWORD>("sharing");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<bool>("read");
    QTest::newRow("held for reading only, as editors hold a file")
        << DWORD{FILE_SHARE_READ} << false << true;
    QTest::newRow("held for writing, shared with nobody") << DWORD{0} << false << false;
    QTest::newRow("held for reading, deletion shared, as viewers hold a file")
        << DWORD{FILE_SHARE_READ | FILE_SHARE_DELETE} << true << true;
}

// Another program has the output open. Where it lets the file be deleted,
// the save goes through; where not, the reason says the file is in use (not
// that it is write-protected) and the old bytes stay, with nothing beside
// them. An input held without shared reading is told so too.
void TestDiskFiles::file_open_in_another_program() {
    QFETCH(DWORD, sharing);
    QFETCH(bool, saved);
    QFETCH(bool, read);
    const QString out = path(QStringLiteral("nyitva.fnt"));
    QVERIFY(write_plain(out, "old"));
    const HANDLE other =
        CreateFileW(reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(out).utf16()),
                    GENERIC_READ | (sharing == 0 ? GENERIC_WRITE : 0), sharing, nullptr,
                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    QVERIFY(other != INVALID_HANDLE_VALUE);
    const QString reason = save(out, "new");
    const InputFile input = open_input_file(out);
    const QString input_reason = input.reason;
    CloseHandle(other);
    QCOMPARE(reason, saved ? QString() : reasons::in_use());
    QCOMPARE(content_of(out), saved ? QByteArray("new") : QByteArray("old"));
    QCOMPARE(input_reason, read ? QString() : reasons::in_use());
    QCOMPARE(all_names(dir_->path()).join(u' '), QStringLiteral("nyitva.fnt"));
}

// The hidden and system attributes and the creation time that the user's
// file had are the new content's too.
void TestDiskFiles::replaced_file_keeps_its_attributes() {
    const QString out = path(QStringLiteral("rejtett.fnt"));
    const std::wstring name = QDir::toNativeSeparators(out).toStdWString();
    QVERIFY(write_plain(out, "old"));
    QVERIFY(SetFileAttributesW(name.c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM));
    QFile dated(out);
    QVERIFY(dated.open(QIODevice::ReadWrite));
    const QDateTime born = QDateTime::currentDateTimeUtc().addDays(-30);
    const bool born_set = dated.setFileTime(born, QFileDevice::FileBirthTime);
    dated.close();
    QCOMPARE(save(out, "new"), QString());
    QCOMPARE(content_of(out), QByteArray("new"));
    const DWORD attributes = GetFileAttributesW(name.c_str());
    QVERIFY(attributes & FILE_ATTRIBUTE_HIDDEN);
    QVERIFY(attributes & FILE_ATTRIBUTE_SYSTEM);
    // Wine keeps no creation time of its own on a Linux file system.
    if (!under_wine()) {
        QVERIFY(born_set);
        QCOMPARE(QFileInfo(out).birthTime().toUTC().toSecsSinceEpoch(), born.toSecsSinceEpoch());
    }
}

void TestDiskFiles::links_data() {
    QTest::addColumn<QString>("leads_to");
    QTest::addColumn<QString>("reason");
    QTest::newRow("to a font") << "real.fnt" << QString();
    QTest::newRow("to a folder") << "folder" << reasons::a_folder();
    QTest::newRow("to a device") << "\\\\.\\NUL" << reasons::special_file();
}

// A symbolic link to a file is saved through, and stays a link; one to a
// folder or a device is refused for what it leads to.
void TestDiskFiles::links() {
    QFETCH(QString, leads_to);
    QFETCH(QString, reason);
    QVERIFY(write_plain(path(QStringLiteral("real.fnt")), "old"));
    QVERIFY(QDir(dir_->path()).mkdir(QStringLiteral("folder")));
    const QString link = path(QStringLiteral("link.fnt"));
    const QString target = leads_to.startsWith(u'\\') ? leads_to : path(leads_to);
    const std::wstring link_name = QDir::toNativeSeparators(link).toStdWString();
    if (!CreateSymbolicLinkW(link_name.c_str(),
                             QDir::toNativeSeparators(target).toStdWString().c_str(),
                             SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE |
                                 (leads_to == u"folder" ? SYMBOLIC_LINK_FLAG_DIRECTORY : 0)))
        QSKIP("this user may not make symbolic links");
    // Wine's CreateSymbolicLinkW answers yes and makes nothing.
    if (GetFileAttributesW(link_name.c_str()) == INVALID_FILE_ATTRIBUTES)
        QSKIP("the system made no link");
    const QString given = save(link, "new");
    QVERIFY2(reason.isEmpty() ? given.isEmpty() : given.startsWith(reason), qPrintable(given));
    QVERIFY(GetFileAttributesW(link_name.c_str()) & FILE_ATTRIBUTE_REPARSE_POINT);
    QCOMPARE(content_of(path(QStringLiteral("real.fnt"))),
             QByteArray(reason.isEmpty() && leads_to == u"real.fnt" ? "new" : "old"));
    QCOMPARE(all_names(dir_->path()),
             (QStringList{QStringLiteral("folder"), QStringLiteral("link.fnt"),
                          QStringLiteral("real.fnt")}));
}

#endif // Q_OS_WIN

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() == 3 && arguments[1] == QLatin1String(SAVE_UNTIL_KILLED))
        return save_until_killed(arguments[2]);
    TestDiskFiles test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_disk_files.moc"
