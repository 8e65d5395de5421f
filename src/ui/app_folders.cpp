/*
 * Works out the program's folders by looking at what exists on disk; the one thing it may create
 * is a fonts folder.
 */
#include "ui/app_folders.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace tvc {

QString bundle_dir_for(const QString& exe_dir, const QString& program_name) {
    const QDir exe(exe_dir);
    if (exe.dirName() == QLatin1String("bin")) {
        // For /usr/bin and the name "tvc" this gives /usr/share/tvc, cleanPath having folded the
        // "..".
        const QString shared =
            QDir::cleanPath(exe.filePath(QStringLiteral("../share/") + program_name));
        // A folder that merely happens to be called bin, with no such neighbour, falls through to
        // the executable's own folder.
        if (QFileInfo(shared).isDir())
            return shared;
    }
    return exe_dir;
}

AppFolders resolve_app_folders(const QString& exe_dir, const QString& bundle_dir) {
    AppFolders f;
    f.exe_dir = exe_dir;
    f.bundle_dir = bundle_dir;
    const QString beside_exe = QDir(exe_dir).filePath(QStringLiteral("fonts"));
    const QString in_bundle = QDir(bundle_dir).filePath(QStringLiteral("fonts"));
    if (QFileInfo::exists(beside_exe)) {
        f.fonts_dir = beside_exe;
    } else if (QFileInfo::exists(in_bundle)) {
        f.fonts_dir = in_bundle;
    } else {
        f.fonts_dir = beside_exe;
        QDir().mkpath(beside_exe);
    }
    const QDir fonts(f.fonts_dir);
    f.default_font_path = fonts.filePath(QStringLiteral("TVC_Original_hun.fnt"));
    // The second name is not checked, so the path returned may name no existing file.
    if (!QFileInfo::exists(f.default_font_path))
        f.default_font_path = fonts.filePath(QStringLiteral("Tarvel_hun.fnt"));
    f.documents_dir = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Qt can name a documents folder that was never created, hence the isDir test.
    if (f.documents_dir.isEmpty() || !QFileInfo(f.documents_dir).isDir())
        f.documents_dir = QDir::homePath();
    return f;
}

} // namespace tvc
