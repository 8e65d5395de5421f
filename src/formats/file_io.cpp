/*
 * Tells why a file cannot be read or written, replaces whole files, and builds the status texts.
 * The checks return a lower-case reason without the file's name, or nothing; FileReport::fail()
 * puts the name and a prefix before such a reason. save_whole_file() runs its own check first and
 * then writes through a QSaveFile, so the target changes at commit() and not earlier.
 */
#include "formats/file_io.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace tvc {
namespace {

const QString NOT_A_FILE = QStringLiteral("ez egy mappa, nem fájl");

QString with_detail(const QString& what, const QString& device_error) {
    return QStringLiteral("%1 (%2)").arg(what, device_error);
}

// The failures that can be told before writing, each in its own words
// rather than in the one English text that QSaveFile gives for all of them.
std::optional<QString> unwritable_file_reason(const QString& path) {
    const QFileInfo info(path);
    if (info.isDir())
        return NOT_A_FILE;
    // QSaveFile writes a temporary file beside the target, so the folder must be writable even
    // when the file is there already.
    const QFileInfo folder(info.absolutePath());
    if (!folder.isDir())
        return QStringLiteral("a mappa nem létezik");
    // exists() comes first because a file still to be created does not count as writable.
    if (info.exists() && !info.isWritable())
        return QStringLiteral("a fájl írásvédett");
    if (!folder.isWritable())
        return QStringLiteral("a mappába nem lehet írni");
    return std::nullopt;
}

} // namespace

QString base_name(const QString& path) {
    const QString p = QDir::fromNativeSeparators(path);
    return p.mid(p.lastIndexOf(QLatin1Char('/')) + 1);
}

void FileReport::fail(const QString& prefix, const QString& why) {
    failure = prefix;
    reason = why;
    // file_name must be set by now, and error comes before status_message, which is built from it:
    // "Mentési hiba: a.fnt: a mappa nem létezik".
    error = QStringLiteral("%1: %2").arg(file_name, why);
    status_message = QStringLiteral("%1: %2").arg(prefix, error);
}

QString FileReport::status_naming(const QString& path) const {
    // An empty failure means that fail() has set no texts, so the success line is given as it is.
    if (failure.isEmpty())
        return status_message;
    return QStringLiteral("%1: %2: %3").arg(failure, path, reason);
}

std::optional<QString> unreadable_file_reason(const QString& path) {
    if (path.isEmpty())
        return QStringLiteral("nincs megadva fájl");
    const QFileInfo info(path);
    if (!info.exists())
        return QStringLiteral("a fájl nem létezik");
    if (info.isDir())
        return NOT_A_FILE;
    if (!info.isFile())
        return QStringLiteral("nem közönséges fájl");
    if (!info.isReadable())
        return QStringLiteral("a fájl nem olvasható, nincs hozzá jogosultság");
    return std::nullopt;
}

QString open_failed_reason(const QString& device_error) {
    return with_detail(QStringLiteral("a fájl nem nyitható meg"), device_error);
}

QString read_failed_reason(const QString& device_error) {
    return with_detail(QStringLiteral("olvasási hiba"), device_error);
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
    // Empty data skips the loop and commits an empty file.
    while (done < data.size()) {
        const qint64 n = file.write(data.data() + done, data.size() - done);
        // Zero counts as a failure too, or the loop could go on without progress.
        if (n <= 0) {
            // Taken before cancelWriting(), which replaces the error text.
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

} // namespace tvc
