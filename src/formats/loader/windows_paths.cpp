#include "formats/loader/windows_paths.h"

namespace tvc {

namespace {

const QString LONG_PREFIX = QStringLiteral("\\\\?\\");
const QString LONG_UNC_PREFIX = QStringLiteral("\\\\?\\UNC\\");
const QString UNC_PREFIX = QStringLiteral("\\\\");
// MAX_PATH, the longest path the Windows calls take without the prefix.
constexpr qsizetype MAX_PATH_CHARS = 260;

QString with_slashes(QString path) {
    return path.replace(QLatin1Char('\\'), QLatin1Char('/'));
}

bool is_drive_path(const QString& path) {
    return path.size() >= 3 && path.at(0).isLetter() && path.at(1) == QLatin1Char(':') &&
           (path.at(2) == QLatin1Char('\\') || path.at(2) == QLatin1Char('/'));
}

} // namespace

QString path_from_windows_form(const QString& path) {
    if (path.startsWith(LONG_UNC_PREFIX, Qt::CaseInsensitive))
        return QStringLiteral("//") + with_slashes(path.mid(LONG_UNC_PREFIX.size()));
    if (path.startsWith(LONG_PREFIX) && is_drive_path(path.mid(LONG_PREFIX.size())))
        return with_slashes(path.mid(LONG_PREFIX.size()));
    if (path.startsWith(UNC_PREFIX) && path.size() > 2 && path.at(2) != QLatin1Char('?') &&
        path.at(2) != QLatin1Char('.'))
        return with_slashes(path);
    return path;
}

QString windows_long_form(const QString& native_path) {
    if (native_path.size() < MAX_PATH_CHARS || native_path.startsWith(LONG_PREFIX))
        return native_path;
    if (is_drive_path(native_path))
        return LONG_PREFIX + native_path;
    if (native_path.startsWith(UNC_PREFIX) && !native_path.startsWith(QStringLiteral("\\\\.\\")))
        return LONG_UNC_PREFIX + native_path.mid(UNC_PREFIX.size());
    return native_path;
}

} // namespace tvc
