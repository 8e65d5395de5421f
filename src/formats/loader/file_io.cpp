#include "formats/loader/file_io.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <csignal>

#ifndef _WIN32
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace tvc {
namespace {

const QString NOT_A_FILE = QStringLiteral("ez egy mappa, nem fájl");
const QString LINK_LOOP = QStringLiteral("a szimbolikus hivatkozások körbe mutatnak");
const QString READ_ONLY_FILE_SYSTEM = QStringLiteral("a fájlrendszer csak olvasható");

QString with_detail(const QString& what, const QString& device_error) {
    return QStringLiteral("%1 (%2)").arg(what, device_error);
}

#ifndef _WIN32
// What kind of thing a non-regular file is, in the words of the messages.
QString special_file_reason(mode_t mode) {
    QString kind = QStringLiteral("különleges fájl");
    if (S_ISFIFO(mode))
        kind = QStringLiteral("FIFO");
    else if (S_ISCHR(mode))
        kind = QStringLiteral("karakteres eszköz");
    else if (S_ISBLK(mode))
        kind = QStringLiteral("blokkos eszköz");
    else if (S_ISSOCK(mode))
        kind = QStringLiteral("socket");
    return QStringLiteral("nem közönséges fájl, hanem %1").arg(kind);
}

// Why the writable thing at `native` (a file or a folder) cannot be written,
// by the system's own test, so that a read-only mount is told as such.
std::optional<QString> write_access_reason(const QByteArray& native, const QString& refused) {
    if (access(native.constData(), W_OK) == 0)
        return std::nullopt;
    return errno == EROFS ? READ_ONLY_FILE_SYSTEM : refused;
}
#endif

} // namespace

QString base_name(const QString& path) {
    const QString p = QDir::fromNativeSeparators(path);
    return p.mid(p.lastIndexOf(QLatin1Char('/')) + 1);
}

QString printable_name(const QString& name) {
    QString out;
    out.reserve(name.size());
    for (const QChar c : name) {
        switch (c.unicode()) {
        case u'\n':
            out += QLatin1String("\\n");
            continue;
        case u'\r':
            out += QLatin1String("\\r");
            continue;
        case u'\t':
            out += QLatin1String("\\t");
            continue;
        default:
            break;
        }
        const auto category = c.category();
        if (category == QChar::Other_Control || category == QChar::Separator_Line ||
            category == QChar::Separator_Paragraph) {
            out += c.unicode() < 0x100
                       ? QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'))
                       : QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            continue;
        }
        out += c;
    }
    return out;
}

void FileReport::fail(const QString& prefix, const QString& why) {
    failure = prefix;
    reason = why;
    error = QStringLiteral("%1: %2").arg(printable_name(file_name), why);
    status_message = QStringLiteral("%1: %2").arg(prefix, error);
}

QString FileReport::status_naming(const QString& path) const {
    if (failure.isEmpty())
        return status_message;
    return QStringLiteral("%1: %2: %3").arg(failure, printable_name(path), reason);
}

std::optional<QString> unreadable_file_reason(const QString& path) {
    if (path.isEmpty())
        return QStringLiteral("nincs megadva fájl");
    const QFileInfo info(path);
    if (!info.exists()) {
#ifndef _WIN32
        struct stat st {};
        if (stat(QFile::encodeName(path).constData(), &st) != 0 && errno == ELOOP)
            return LINK_LOOP;
#endif
        return QStringLiteral("a fájl nem létezik");
    }
    if (info.isDir())
        return NOT_A_FILE;
    if (!info.isFile())
        return QStringLiteral("nem közönséges fájl");
    if (!info.isReadable())
        return QStringLiteral("a fájl nem olvasható, nincs hozzá jogosultság");
    return std::nullopt;
}

// The failures that can be told before writing, each in its own words
// rather than in the one English text that QSaveFile gives for all of them.
// Anything that exists and is not a regular file is refused: QSaveFile would
// rename a new regular file over a FIFO or a device node.
std::optional<QString> unwritable_file_reason(const QString& path) {
    if (path.isEmpty())
        return QStringLiteral("nincs megadva fájl");
    QFileInfo info(path);
#ifndef _WIN32
    const QByteArray native = QFile::encodeName(path);
    struct stat st {};
    if (stat(native.constData(), &st) == 0) {
        if (S_ISDIR(st.st_mode))
            return NOT_A_FILE;
        if (!S_ISREG(st.st_mode))
            return special_file_reason(st.st_mode);
        if (auto reason = write_access_reason(native, QStringLiteral("a fájl írásvédett")))
            return reason;
        // A link to a regular file is saved where it points, beside its target.
        info = QFileInfo(info.canonicalFilePath());
    } else if (errno == ELOOP) {
        return LINK_LOOP;
    }
    const QFileInfo folder(info.absolutePath());
    if (!folder.isDir())
        return QStringLiteral("a mappa nem létezik");
    return write_access_reason(QFile::encodeName(folder.filePath()),
                               QStringLiteral("a mappába nem lehet írni"));
#else
    if (info.isDir())
        return NOT_A_FILE;
    if (info.exists() && !info.isFile())
        return QStringLiteral("nem közönséges fájl");
    const QFileInfo folder(info.absolutePath());
    if (!folder.isDir())
        return QStringLiteral("a mappa nem létezik");
    if (info.exists() && !info.isWritable())
        return QStringLiteral("a fájl írásvédett");
    if (!folder.isWritable())
        return QStringLiteral("a mappába nem lehet írni");
    return std::nullopt;
#endif
}

QString open_failed_reason(const QString& device_error) {
    return with_detail(QStringLiteral("a fájl nem nyitható meg"), device_error);
}

QString read_failed_reason(const QString& device_error) {
    return with_detail(QStringLiteral("olvasási hiba"), device_error);
}

std::optional<QByteArray> read_small_file(const QString& path, qint64 max_bytes) {
    if (unreadable_file_reason(path))
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > max_bytes)
        return std::nullopt;
    // A read of n bytes takes a buffer of n bytes first: the file's own size
    // (one byte more tells a file that grew since) rather than the limit.
    QByteArray bytes = file.read(file.size() + 1);
    if (bytes.size() > max_bytes || file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

std::optional<QString> save_whole_file(const QString& path, QByteArrayView data) {
    if (const auto reason = unwritable_file_reason(path))
        return reason;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return with_detail(QStringLiteral("a fájl nem hozható létre"), file.errorString());
    // Every write reaches the system at once and its count is true; after a
    // short one, the next attempt tells the system's reason.
    qint64 done = 0;
    while (done < data.size()) {
        const qint64 n = file.write(data.data() + done, data.size() - done);
        if (n <= 0) {
            const QString reason = with_detail(QStringLiteral("írási hiba"), file.errorString());
            file.cancelWriting();
            return reason;
        }
        done += n;
    }
    if (!file.commit())
        return with_detail(QStringLiteral("a fájl nem menthető"), file.errorString());
    return std::nullopt;
}

void report_file_size_limit_as_write_error() {
#ifdef SIGXFSZ
    std::signal(SIGXFSZ, SIG_IGN);
#endif
}

} // namespace tvc
