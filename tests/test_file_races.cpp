// The saver and the opener while someone else changes the file under them:
// an output flipped between a regular file and a link to a FIFO or a device,
// saves killed at random moments, and the temporary files they leave. Every
// special file is made inside the test's own temporary folder.

#include "formats/loader/disk_files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <random>
#include <thread>

#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace tvc;

namespace {

QByteArray native(const QString& path) {
    return QFile::encodeName(path);
}

mode_t type_of(const QString& path) {
    struct stat st {};
    return lstat(native(path).constData(), &st) == 0 ? (st.st_mode & S_IFMT) : 0;
}

QByteArray content_of(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

// The names in the folder that a user would see: all but the hidden ones.
QStringList visible_names(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
}

QStringList hidden_names(const QString& folder) {
    QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::System | QDir::Hidden |
                                               QDir::NoDotAndDotDot);
    for (const QString& v : visible_names(folder))
        names.removeOne(v);
    return names;
}

void set_age(const QString& path, int seconds) {
    timespec times[2];
    clock_gettime(CLOCK_REALTIME, &times[0]);
    times[0].tv_sec -= seconds;
    times[1] = times[0];
    QCOMPARE(utimensat(AT_FDCWD, native(path).constData(), times, AT_SYMLINK_NOFOLLOW), 0);
}

} // namespace

class TestFileRaces : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void output_flipped_to_a_special_file_data();
    void output_flipped_to_a_special_file();
    void killed_saves_leave_old_or_new_bytes();
    void stale_temporary_files_are_removed();
    void longest_name_is_written_again();

private:
    QString path(const QString& name) const { return QDir(dir_->path()).filePath(name); }
    std::unique_ptr<QTemporaryDir> dir_;
};

void TestFileRaces::init() {
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
}

void TestFileRaces::output_flipped_to_a_special_file_data() {
    QTest::addColumn<bool>("device");
    QTest::newRow("link to a FIFO") << false;
    QTest::newRow("link to a character device") << true;
}

// Another process keeps swapping the output between a regular file and a link
// to a special file while we save 300 times: the special file stays what it
// was, and every save either writes or says why not.
void TestFileRaces::output_flipped_to_a_special_file() {
    QFETCH(bool, device);
    const QString special = path("special");
    const QByteArray s = native(special);
    if (device) {
        if (mknod(s.constData(), S_IFCHR | 0666, makedev(1, 3)) != 0)
            QSKIP("device nodes need root");
    } else {
        QCOMPARE(mkfifo(s.constData(), 0644), 0);
    }
    const mode_t special_type = type_of(special);
    const QString out = path("out.fnt");
    const QByteArray o = native(out), link_new = native(path("link.new")),
                     file_new = native(path("file.new"));

    // Joined when the test ends, however it ends.
    std::jthread flipper([&](const std::stop_token& stop) {
        std::mt19937 random(7);
        // The regular file stays longer than a save takes now and then; the
        // link comes back in the middle of many saves.
        std::uniform_int_distribution<int> link_us(0, 300);
        std::uniform_int_distribution<int> file_us(0, 3000);
        while (!stop.stop_requested()) {
            ::unlink(link_new.constData());
            if (::symlink(s.constData(), link_new.constData()) == 0)
                ::rename(link_new.constData(), o.constData());
            std::this_thread::sleep_for(std::chrono::microseconds(link_us(random)));
            const int fd = ::open(file_new.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (fd >= 0) {
                const bool whole = ::write(fd, "old", 3) == 3;
                ::close(fd);
                if (whole)
                    ::rename(file_new.constData(), o.constData());
            }
            std::this_thread::sleep_for(std::chrono::microseconds(file_us(random)));
        }
    });
    const QByteArray data(1024, 'N');
    int written = 0;
    int refused = 0;
    // A refused save returns at once: a pause between saves lets them meet
    // the flipper's states by the time each lasts.
    std::mt19937 random(11);
    std::uniform_int_distribution<int> pause_us(0, 300);
    for (int i = 0; i < 300; ++i) {
        std::this_thread::sleep_for(std::chrono::microseconds(pause_us(random)));
        const auto reason = replace_file(out, data);
        if (reason) {
            QVERIFY2(reason->startsWith(QStringLiteral("nem közönséges fájl, hanem ")) ||
                         reason->contains(QStringLiteral("kicserélődött")),
                     qPrintable(*reason));
            ++refused;
        } else {
            ++written;
        }
        if (type_of(special) != special_type)
            break;
    }
    flipper.request_stop();
    flipper.join();
    QCOMPARE(type_of(special), special_type);
    QCOMPARE(written + refused, 300);
    QVERIFY2(written > 0, "some saves find the regular file");
    QVERIFY2(hidden_names(dir_->path()).filter(TEMPORARY_FILE_PREFIX).isEmpty(),
             qPrintable(hidden_names(dir_->path()).join(u' ')));
    qInfo("%d written, %d refused", written, refused);
}

// A save killed at any moment leaves the old bytes or the new ones, never a
// mixture, and nothing beside the output that a user would see.
void TestFileRaces::killed_saves_leave_old_or_new_bytes() {
    const QString out = path("o.fnt");
    const QByteArray old_bytes(1024, 'A');
    const QByteArray new_bytes(1024, 'B');
    QVERIFY(!replace_file(out, old_bytes));
    std::mt19937 random(21);
    std::uniform_int_distribution<int> delay_us(0, 3000);
    for (int i = 0; i < 300; ++i) {
        const pid_t pid = fork();
        if (pid == 0) {
            for (int k = 0;; ++k)
                replace_file(out, k % 2 ? old_bytes : new_bytes);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delay_us(random)));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        const QByteArray now = content_of(out);
        QVERIFY2(now == old_bytes || now == new_bytes, qPrintable(QString::number(i)));
        QCOMPARE(visible_names(dir_->path()), QStringList{QStringLiteral("o.fnt")});
    }
    for (const QString& left : hidden_names(dir_->path()))
        QVERIFY2(left.startsWith(TEMPORARY_FILE_PREFIX) && left.endsWith(u".tmp"),
                 qPrintable(left));
}

// A leftover of the same output older than a minute goes at the next save;
// a fresh one (a save may be running) and one of another output stay.
void TestFileRaces::stale_temporary_files_are_removed() {
    const QString out = path("font.fnt");
    QVERIFY(!replace_file(out, "first"));
    // Make the leftovers by killing saves of this output and of another one.
    const auto leftover_of = [&](const QString& target) -> QString {
        const QStringList before = hidden_names(dir_->path());
        for (int attempt = 0; attempt < 2000; ++attempt) {
            const pid_t pid = fork();
            if (pid == 0) {
                for (;;)
                    replace_file(target, QByteArray(1 << 16, 'x'));
            }
            std::this_thread::sleep_for(std::chrono::microseconds(200 + attempt % 500));
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            for (const QString& name : hidden_names(dir_->path()))
                if (!before.contains(name))
                    return path(name);
        }
        return {};
    };
    const QString stale = leftover_of(out);
    const QString fresh_other = leftover_of(path("other.fnt"));
    if (stale.isEmpty() || fresh_other.isEmpty())
        QSKIP("no kill landed between writing and renaming");
    set_age(stale, 120);
    set_age(fresh_other, 120);
    const QString fresh = leftover_of(out);
    QVERIFY(!replace_file(out, "second"));
    QVERIFY2(!QFile::exists(stale),
             qPrintable(stale + QLatin1Char(' ') + hidden_names(dir_->path()).join(u' ')));
    QVERIFY(QFile::exists(fresh_other));
    if (!fresh.isEmpty())
        QVERIFY(QFile::exists(fresh));
    QCOMPARE(content_of(out), QByteArray("second"));
}

// A name as long as the file system allows is replaced like any other: the
// temporary name is short and our own.
void TestFileRaces::longest_name_is_written_again() {
    const QString name = QString(251, u'n') + QStringLiteral(".fnt");
    QCOMPARE(native(name).size(), 255);
    const QString out = path(name);
    QCOMPARE(replace_file(out, "one"), std::nullopt);
    QCOMPARE(replace_file(out, "two"), std::nullopt);
    QCOMPARE(content_of(out), QByteArray("two"));
    QCOMPARE(visible_names(dir_->path()), QStringList{name});
}

QTEST_GUILESS_MAIN(TestFileRaces)
#include "test_file_races.moc"
