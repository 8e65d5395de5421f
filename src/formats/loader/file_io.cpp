/*
 * Builds the one-line texts that name a file or a failure, and reads or replaces whole files. A
 * FileReport needs its file_name set before fail() runs, because the error and status texts are
 * built from it; status_naming() can later rebuild the line around another path. A failed read
 * comes back as an empty optional, while a failed save comes back as a filled one holding the
 * reason.
 */
#include "formats/loader/file_io.h"

#include "formats/loader/disk_files.h"

#include <QDir>

#include <csignal>

namespace tvc {
namespace {

QString with_detail(const QString& what, const QString& device_error) {
    return QStringLiteral("%1 (%2)").arg(what, device_error);
}

} // namespace

QString base_name(const QString& path) {
    // Without a slash lastIndexOf() gives -1, so mid(0) keeps the whole name; a path ending in a
    // slash gives an empty one.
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
    // One arg() call fills both places, so a "%2" inside a file name is not taken for a
    // placeholder.
    error = QStringLiteral("%1: %2").arg(printable_name(file_name), why);
    status_message = QStringLiteral("%1: %2").arg(prefix, error);
}

QString FileReport::status_naming(const QString& path) const {
    // An empty failure means fail() has not filled the report, so the status line stands as it is.
    if (failure.isEmpty())
        return status_message;
    return QStringLiteral("%1: %2: %3").arg(failure, printable_name(path), reason);
}

QString open_failed_reason(const QString& device_error) {
    return with_detail(QStringLiteral("a fájl nem nyitható meg"), device_error);
}

QString read_failed_reason(const QString& device_error) {
    return with_detail(QStringLiteral("olvasási hiba"), device_error);
}

std::optional<QByteArray> read_small_file(const QString& path, qint64 max_bytes) {
    const InputFile input = open_input_file(path);
    if (!input.file || input.file->size() > max_bytes)
        return std::nullopt;
    // A read of n bytes takes a buffer of n bytes first: the file's own size
    // (one byte more tells a file that grew since) rather than the limit.
    QByteArray bytes = input.file->read(input.file->size() + 1);
    // An empty result may be an empty file or a failed read; only error() tells them apart.
    if (bytes.size() > max_bytes || input.file->error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

std::optional<QString> save_whole_file(const QString& path, QByteArrayView data) {
    return replace_file(path, data);
}

void report_file_size_limit_as_write_error() {
#ifdef SIGXFSZ
    // The setting holds for the whole process.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
}

} // namespace tvc
