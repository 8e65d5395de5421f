#include "formats/file_io.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace tvc {

QString base_name(const QString& path) {
    const QString p = QDir::fromNativeSeparators(path);
    return p.mid(p.lastIndexOf(QLatin1Char('/')) + 1);
}

std::optional<QString> unreadable_file_reason(const QString& path) {
    if (path.isEmpty())
        return QStringLiteral("Nincs megadva fájl");
    const QFileInfo info(path);
    const QString name = base_name(path);
    if (!info.exists())
        return QStringLiteral("A fájl nem létezik (%1)").arg(name);
    if (info.isDir())
        return QStringLiteral("Ez egy mappa, nem fájl (%1)").arg(name);
    if (!info.isFile())
        return QStringLiteral("Nem közönséges fájl (%1)").arg(name);
    return std::nullopt;
}

QString open_failed_reason(const QString& path, const QString& device_error) {
    return QStringLiteral("A fájl nem nyitható meg (%1): %2").arg(base_name(path), device_error);
}

QString read_failed_reason(const QString& path, const QString& device_error) {
    return QStringLiteral("Olvasási hiba (%1): %2").arg(base_name(path), device_error);
}

QString create_failed_reason(const QString& path, const QString& device_error) {
    return QStringLiteral("A fájl nem hozható létre (%1): %2").arg(base_name(path), device_error);
}

QString write_failed_reason(const QString& path, const QString& device_error) {
    return QStringLiteral("Írási hiba (%1): %2").arg(base_name(path), device_error);
}

std::optional<QString> save_whole_file(const QString& path, QByteArrayView data) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return create_failed_reason(path, file.errorString());
    // Unbuffered, every write reaches the system at once and its count is
    // true; after a short one, the next attempt tells the system's reason.
    qint64 done = 0;
    while (done < data.size()) {
        const qint64 n = file.write(data.data() + done, data.size() - done);
        if (n <= 0) {
            const QString reason = write_failed_reason(path, file.errorString());
            file.cancelWriting();
            return reason;
        }
        done += n;
    }
    if (!file.commit())
        return write_failed_reason(path, file.errorString());
    return std::nullopt;
}

} // namespace tvc
