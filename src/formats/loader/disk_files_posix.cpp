// Opening inputs and replacing outputs with the POSIX calls. Every decision
// about an output is made inside its folder, opened once, by the *at() calls
// that do not follow a final link; the last word belongs to the rename itself
// (on Linux an exchange, after which the replaced entry can be examined and,
// when it is not a regular file, put back).

#include "formats/loader/disk_files.h"

#include "formats/loader/file_reasons.h"

#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tvc {
namespace {

QString system_text(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// What kind of thing a non-regular file is, in the words of the messages.
QString special_reason(mode_t mode) {
    if (S_ISDIR(mode))
        return reasons::a_folder();
    QString kind = QStringLiteral("különleges fájl");
    if (S_ISFIFO(mode))
        kind = QStringLiteral("FIFO");
    else if (S_ISCHR(mode))
        kind = QStringLiteral("karakteres eszköz");
    else if (S_ISBLK(mode))
        kind = QStringLiteral("blokkos eszköz");
    else if (S_ISSOCK(mode))
        kind = QStringLiteral("socket");
    return reasons::special_file(kind);
}

// A descriptor closed when it goes out of scope.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }
    void reset(int fd) {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = fd;
    }

private:
    int fd_;
};

int retry_open(const char* path, int flags) {
    int fd = -1;
    do
        fd = ::open(path, flags);
    while (fd < 0 && errno == EINTR);
    return fd;
}

QString open_reason(int error) {
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return reasons::missing_file();
    case ELOOP:
        return reasons::link_loop();
    case EACCES:
    case EPERM:
        return reasons::not_readable();
    case ENAMETOOLONG:
        return reasons::name_too_long();
    default:
        return reasons::cannot_open(system_text(error));
    }
}

// The folder and the last component of an output's path.
struct SplitPath {
    QByteArray folder;
    QByteArray name;
};

SplitPath split_path(const QByteArray& path) {
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return {QByteArrayLiteral("."), path};
    return {slash == 0 ? QByteArrayLiteral("/") : path.left(slash), path.mid(slash + 1)};
}

// 32-bit FNV-1a: a short tag that ties a temporary file to its output.
quint32 name_tag(const QByteArray& name) {
    quint32 hash = 2166136261U;
    for (const char c : name)
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619U;
    return hash;
}

QByteArray temporary_prefix(const QByteArray& name) {
    return QByteArray(TEMPORARY_FILE_PREFIX) +
           QByteArray::number(name_tag(name), 16).rightJustified(8, '0') + '-';
}

QByteArray temporary_name(const QByteArray& prefix) {
    static constexpr char LETTERS[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    QByteArray name = prefix;
    for (int i = 0; i < 6; ++i)
        name += LETTERS[QRandomGenerator::system()->bounded(int{sizeof LETTERS - 1})];
    return name + ".tmp";
}

// Removes what killed saves of the same output left: our own temporary
// files, regular and more than a minute old (a live save takes far less).
void remove_stale_temporaries(int folder, const QByteArray& prefix) {
    const int fd = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    DIR* dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return;
    }
    const std::time_t limit = std::time(nullptr) - 60;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (!name.startsWith(prefix) || !name.endsWith(".tmp"))
            continue;
        struct stat st {};
        if (::fstatat(folder, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(st.st_mode) && st.st_mtime < limit)
            ::unlinkat(folder, entry->d_name, 0);
    }
    ::closedir(dir);
}

// What stands at the name in the folder, as far as a save is concerned.
struct Target {
    enum Kind { Missing, Regular, Link, Refused } kind = Missing;
    mode_t mode = 0;
    QString reason; // Refused
};

Target examine(int folder, const QByteArray& name) {
    struct stat st {};
    if (::fstatat(folder, name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno == ENOENT)
            return {};
        return {Target::Refused, 0,
                errno == ENAMETOOLONG ? reasons::name_too_long()
                                      : reasons::cannot_save(system_text(errno))};
    }
    if (S_ISLNK(st.st_mode)) {
        // What the link names, looked at without opening it.
        struct stat named {};
        if (::fstatat(folder, name.constData(), &named, 0) != 0) {
            if (errno == ELOOP)
                return {Target::Refused, 0, reasons::link_loop()};
            if (errno == ENOENT)
                return {Target::Link, 0, {}}; // a link to a file still to be made
            return {Target::Refused, 0, reasons::cannot_save(system_text(errno))};
        }
        if (!S_ISREG(named.st_mode))
            return {Target::Refused, 0, special_reason(named.st_mode)};
        return {Target::Link, named.st_mode, {}};
    }
    if (!S_ISREG(st.st_mode))
        return {Target::Refused, 0, special_reason(st.st_mode)};
    if (::faccessat(folder, name.constData(), W_OK, 0) != 0)
        return {Target::Refused, 0,
                errno == EROFS ? reasons::read_only_file_system() : reasons::write_protected()};
    return {Target::Regular, st.st_mode, {}};
}

// Where a link leads, as a path: relative targets are taken from the link's
// own folder. Nothing when the name is no longer a link.
std::optional<QByteArray> link_target(int folder, const SplitPath& where) {
    QByteArray target(4096, '\0');
    const ssize_t n = ::readlinkat(folder, where.name.constData(), target.data(), target.size());
    if (n <= 0 || n >= target.size())
        return std::nullopt;
    target.truncate(n);
    if (target.startsWith('/'))
        return target;
    return where.folder + '/' + target;
}

bool write_all(int fd, QByteArrayView data, QString* reason) {
    qsizetype done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, static_cast<size_t>(data.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A write that made no progress without an error: the next one
            // tells the reason (a full disk, a file size limit).
            *reason = reasons::write_failed(system_text(n < 0 ? errno : ENOSPC));
            return false;
        }
        done += n;
    }
    if (::fsync(fd) != 0 && errno != EINVAL) {
        *reason = reasons::write_failed(system_text(errno));
        return false;
    }
    return true;
}

// The new content under a temporary name beside the output, on the disk.
struct Temporary {
    QByteArray name;
    dev_t device = 0;
    ino_t inode = 0;
};

std::optional<Temporary> write_temporary(int folder, const QByteArray& prefix, mode_t mode,
                                         QByteArrayView data, QString* reason) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        Temporary temporary{temporary_name(prefix)};
        Descriptor fd(::openat(folder, temporary.name.constData(),
                               O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666));
        if (fd.get() < 0) {
            if (errno == EEXIST || errno == EINTR)
                continue;
            if (errno == EROFS)
                *reason = reasons::read_only_file_system();
            else if (errno == EACCES || errno == EPERM)
                *reason = reasons::folder_not_writable();
            else
                *reason = reasons::cannot_create(system_text(errno));
            return std::nullopt;
        }
        struct stat st {};
        ::fstat(fd.get(), &st);
        temporary.device = st.st_dev;
        temporary.inode = st.st_ino;
        // A replaced file keeps its permissions.
        if (mode != 0)
            ::fchmod(fd.get(), mode & 07777);
        bool ok = write_all(fd.get(), data, reason);
        if (::close(fd.release()) != 0 && ok) {
            *reason = reasons::write_failed(system_text(errno));
            ok = false;
        }
        if (!ok) {
            ::unlinkat(folder, temporary.name.constData(), 0);
            return std::nullopt;
        }
        return temporary;
    }
    *reason = reasons::cannot_create(system_text(EEXIST));
    return std::nullopt;
}

bool is_ours(int folder, const Temporary& temporary) {
    struct stat st {};
    return ::fstatat(folder, temporary.name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
           st.st_dev == temporary.device && st.st_ino == temporary.inode;
}

enum class Renamed { Done, Again, Failed };

// Moves the temporary file onto a name where nothing stood: refused by the
// system if something has appeared there since.
Renamed rename_onto_missing(int folder, const Temporary& temporary, const QByteArray& name,
                            QString* reason) {
#ifdef RENAME_NOREPLACE
    if (::renameat2(folder, temporary.name.constData(), folder, name.constData(),
                    RENAME_NOREPLACE) == 0)
        return Renamed::Done;
    if (errno == EEXIST)
        return Renamed::Again;
    if (errno != EINVAL && errno != ENOSYS) {
        *reason = reasons::cannot_save(system_text(errno));
        return Renamed::Failed;
    }
#endif
    // A hard link fails as well when the name is taken.
    if (::linkat(folder, temporary.name.constData(), folder, name.constData(), 0) == 0) {
        ::unlinkat(folder, temporary.name.constData(), 0);
        return Renamed::Done;
    }
    if (errno == EEXIST)
        return Renamed::Again;
    if (::renameat(folder, temporary.name.constData(), folder, name.constData()) == 0)
        return Renamed::Done;
    *reason = reasons::cannot_save(system_text(errno));
    return Renamed::Failed;
}

// Moves the temporary file onto a regular file. By exchanging the two
// names, what was replaced can be examined afterwards: a FIFO, a device or a
// link swapped in since the examination is exchanged back at once.
Renamed rename_onto_regular(int folder, const Temporary& temporary, const QByteArray& name,
                            QString* reason) {
#ifdef RENAME_EXCHANGE
    if (::renameat2(folder, temporary.name.constData(), folder, name.constData(),
                    RENAME_EXCHANGE) == 0) {
        struct stat replaced {};
        if (::fstatat(folder, temporary.name.constData(), &replaced, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(replaced.st_mode)) {
            ::unlinkat(folder, temporary.name.constData(), 0);
            return Renamed::Done;
        }
        ::renameat2(folder, temporary.name.constData(), folder, name.constData(), RENAME_EXCHANGE);
        return Renamed::Again;
    }
    if (errno == ENOENT)
        return Renamed::Again; // gone since: a new file now
    if (errno != EINVAL && errno != ENOSYS) {
        *reason = reasons::cannot_save(system_text(errno));
        return Renamed::Failed;
    }
#endif
    // Without an exchange, the last look is right before the rename.
    struct stat st {};
    if (::fstatat(folder, name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode))
        return Renamed::Again;
    if (::renameat(folder, temporary.name.constData(), folder, name.constData()) == 0)
        return Renamed::Done;
    *reason = reasons::cannot_save(system_text(errno));
    return Renamed::Failed;
}

constexpr int MOST_LINKS = 40;
constexpr int MOST_ATTEMPTS = 8;

std::optional<QString> replace_at(const QByteArray& path, QByteArrayView data, int links) {
    const SplitPath where = split_path(path);
    if (where.name.isEmpty() || where.name == "." || where.name == "..")
        return reasons::a_folder();
    Descriptor folder(retry_open(where.folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
#ifdef O_PATH
    if (folder.get() < 0 && errno == EACCES)
        folder.reset(retry_open(where.folder.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
#endif
    if (folder.get() < 0) {
        switch (errno) {
        case ENOENT:
        case ENOTDIR:
            return reasons::missing_folder();
        case ELOOP:
            return reasons::link_loop();
        case EACCES:
            return reasons::folder_not_writable();
        case ENAMETOOLONG:
            return reasons::name_too_long();
        default:
            return reasons::cannot_save(system_text(errno));
        }
    }
    const QByteArray prefix = temporary_prefix(where.name);
    remove_stale_temporaries(folder.get(), prefix);

    std::optional<Temporary> temporary;
    QString reason;
    for (int attempt = 0; attempt < MOST_ATTEMPTS; ++attempt) {
        const Target target = examine(folder.get(), where.name);
        if (target.kind == Target::Refused) {
            if (temporary && is_ours(folder.get(), *temporary))
                ::unlinkat(folder.get(), temporary->name.constData(), 0);
            return target.reason;
        }
        if (target.kind == Target::Link) {
            if (temporary && is_ours(folder.get(), *temporary))
                ::unlinkat(folder.get(), temporary->name.constData(), 0);
            if (links >= MOST_LINKS)
                return reasons::link_loop();
            if (const auto next = link_target(folder.get(), where))
                return replace_at(*next, data, links + 1);
            continue; // replaced since it was examined
        }
        if (!temporary) {
            temporary = write_temporary(folder.get(), prefix, target.mode, data, &reason);
            if (!temporary)
                return reason;
        }
        const Renamed renamed =
            target.kind == Target::Missing
                ? rename_onto_missing(folder.get(), *temporary, where.name, &reason)
                : rename_onto_regular(folder.get(), *temporary, where.name, &reason);
        if (renamed == Renamed::Done) {
            ::fsync(folder.get());
            return std::nullopt;
        }
        if (renamed == Renamed::Failed) {
            ::unlinkat(folder.get(), temporary->name.constData(), 0);
            return reason;
        }
        // After an exchange undone under a second swap, the temporary name
        // holds what that swap put at the output. A regular file there is
        // one the save would have replaced anyway, and removing a link
        // leaves what it names alone; a FIFO, a device or a folder is left
        // under the hidden name rather than destroyed.
        if (!is_ours(folder.get(), *temporary)) {
            struct stat st {};
            if (::fstatat(folder.get(), temporary->name.constData(), &st, AT_SYMLINK_NOFOLLOW) ==
                    0 &&
                (S_ISREG(st.st_mode) || S_ISLNK(st.st_mode)))
                ::unlinkat(folder.get(), temporary->name.constData(), 0);
            temporary.reset();
        }
    }
    if (temporary && is_ours(folder.get(), *temporary))
        ::unlinkat(folder.get(), temporary->name.constData(), 0);
    return reasons::kept_changing();
}

} // namespace

InputFile open_input_file(const QString& path) {
    if (path.isEmpty())
        return {nullptr, reasons::no_file_given()};
    Descriptor fd(retry_open(QFile::encodeName(path).constData(),
                             O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0)
        return {nullptr, open_reason(errno)};
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0)
        return {nullptr, reasons::cannot_open(system_text(errno))};
    if (!S_ISREG(st.st_mode))
        return {nullptr, special_reason(st.st_mode)};
    ::fcntl(fd.get(), F_SETFL, ::fcntl(fd.get(), F_GETFL) & ~O_NONBLOCK);
    auto file = std::make_unique<QFile>();
    if (!file->open(fd.get(), QIODevice::ReadOnly | QIODevice::Unbuffered,
                    QFileDevice::AutoCloseHandle))
        return {nullptr, reasons::cannot_open(file->errorString())};
    fd.release();
    return {std::move(file), {}};
}

std::optional<QString> replace_file(const QString& path, QByteArrayView data) {
    if (path.isEmpty())
        return reasons::no_file_given();
    return replace_at(QFile::encodeName(path), data, 0);
}

} // namespace tvc
