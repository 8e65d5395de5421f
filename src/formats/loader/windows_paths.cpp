/*
 * Turns paths from one Windows spelling into another by comparing prefixes and replacing
 * characters, without asking the system. Input is untouched where no rule applies, so both
 * conversions can be called on any text. The device test first brings the path to backslashes,
 * then judges the root behind a namespace prefix, and last the final component, since a reserved
 * name counts below an ordinary folder too.
 */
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

QString with_backslashes(QString path) {
    return path.replace(QLatin1Char('/'), QLatin1Char('\\'));
}

// The separator after the colon is required: "C:a.fnt" is relative to the drive's current folder,
// so it must not pass as absolute.
bool is_drive_path(const QString& path) {
    return path.size() >= 3 && path.at(0).isLetter() && path.at(1) == QLatin1Char(':') &&
           (path.at(2) == QLatin1Char('\\') || path.at(2) == QLatin1Char('/'));
}

// The last component as the system compares it with the device names: what
// follows the first dot or colon is dropped, and so are trailing spaces.
QString device_stem(const QString& component) {
    qsizetype end = 0;
    while (end < component.size() && component.at(end) != QLatin1Char('.') &&
           component.at(end) != QLatin1Char(':'))
        ++end;
    // Done after the cut, because the spaces may stand before the dot: "nul .fnt" is first "nul ",
    // then "NUL".
    while (end > 0 && component.at(end - 1) == QLatin1Char(' '))
        --end;
    return component.left(end).toUpper();
}

bool is_device_name(const QString& component) {
    const QString stem = device_stem(component);
    for (const char* name : {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"})
        if (stem == QLatin1String(name))
            return true;
    // Exactly four characters, so "COM" and "COM10" are ordinary names and at(3) below exists.
    if (stem.size() != 4 ||
        !(stem.startsWith(QLatin1String("COM")) || stem.startsWith(QLatin1String("LPT"))))
        return false;
    const QChar number = stem.at(3);
    return (number >= QLatin1Char('0') && number <= QLatin1Char('9')) || number == QChar(0x00B9) ||
           number == QChar(0x00B2) || number == QChar(0x00B3);
}

} // namespace

QString path_from_windows_form(const QString& path) {
    // Tested before LONG_PREFIX, which this prefix itself begins with.
    if (path.startsWith(LONG_UNC_PREFIX, Qt::CaseInsensitive))
        return QStringLiteral("//") + with_slashes(path.mid(LONG_UNC_PREFIX.size()));
    // Without a drive behind it the prefix must stay: "\\?\Volume{...}\a.fnt" means nothing once
    // it is taken off.
    if (path.startsWith(LONG_PREFIX) && is_drive_path(path.mid(LONG_PREFIX.size())))
        return with_slashes(path.mid(LONG_PREFIX.size()));
    if (path.startsWith(UNC_PREFIX) && path.size() > 2 && path.at(2) != QLatin1Char('?') &&
        path.at(2) != QLatin1Char('.'))
        return with_slashes(path);
    return path;
}

QString windows_long_form(const QString& native_path) {
    // MAX_PATH counts the terminating null, so 259 characters still fit and 260 need the prefix.
    if (native_path.size() < MAX_PATH_CHARS || native_path.startsWith(LONG_PREFIX))
        return native_path;
    if (is_drive_path(native_path))
        return LONG_PREFIX + native_path;
    // The two leading backslashes are replaced, not kept: "\\server\share\a" becomes
    // "\\?\UNC\server\share\a".
    if (native_path.startsWith(UNC_PREFIX) && !native_path.startsWith(QStringLiteral("\\\\.\\")))
        return LONG_UNC_PREFIX + native_path.mid(UNC_PREFIX.size());
    return native_path;
}

bool is_windows_device_path(const QString& path) {
    const QString native = with_backslashes(path);
    if (native.startsWith(LONG_PREFIX) || native.startsWith(QStringLiteral("\\\\.\\"))) {
        // A file in these namespaces lies under a drive, a share or a volume.
        const QString rest = native.mid(LONG_PREFIX.size());
        // Both prefixes are four characters long, so one cut serves either.
        const qsizetype slash = rest.indexOf(QLatin1Char('\\'));
        const QString root = rest.left(slash);
        // Something must follow the root's backslash: "C:\a" has it at 2 of 4 characters and
        // passes, "C:\" and "C:" do not.
        const bool under_root = slash > 0 && slash + 1 < rest.size();
        const bool drive =
            root.size() == 2 && root.at(0).isLetter() && root.at(1) == QLatin1Char(':');
        if (!under_root ||
            !(drive || root.compare(QLatin1String("UNC"), Qt::CaseInsensitive) == 0 ||
              root.startsWith(QLatin1String("Volume{"), Qt::CaseInsensitive)))
            return true;
    }
    // Without a backslash lastIndexOf gives -1, and the whole text is the component.
    return is_device_name(native.mid(native.lastIndexOf(QLatin1Char('\\')) + 1));
}

} // namespace tvc
