/*
 * Checks a path before it is opened and words file failures in Hungarian. The functions keep no
 * state; base_name() supplies the name for every message except the one for an empty path.
 */
#include "formats/file_checks.h"

#include <QDir>
#include <QFileInfo>

namespace tvc {

QString base_name(const QString& path) {
    const QString p = QDir::fromNativeSeparators(path);
    // Without a slash lastIndexOf() gives -1, so the whole string is the name; "a/b.fnt" gives
    // "b.fnt".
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
    // Both texts go in with one arg() call, so a %2 inside a file name is not taken for a
    // placeholder.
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

} // namespace tvc
