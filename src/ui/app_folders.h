#pragma once
// Where the editor finds its fonts and its icon. Resolved once at process start
// from the executable's folder; a pure function of the two folders so that the
// rules can be checked against temporary folders.

#include <QString>

namespace tvc {

struct AppFolders {
    QString exe_dir;           // EXE_DIR: the folder of the executable
    QString bundle_dir;        // BUNDLE_DIR: the packaged-resources folder
    QString fonts_dir;         // FONTS_DIR
    QString default_font_path; // DEFAULT_FONT_PATH
    // The user's documents folder (the home folder where the system names
    // none): where saving and exporting start while the font is no file of
    // the user's, since the fonts folder is often not the user's to write.
    QString documents_dir;
};

// The packaged-resources folder for an executable in `exe_dir`: an installed
// program on Linux keeps its data in <prefix>/share/<program_name>, beside the
// bin folder it runs from; everywhere else (build tree, Windows) the data sits
// beside the executable.
QString bundle_dir_for(const QString& exe_dir, const QString& program_name);

// "fonts" beside the executable if it exists, else in the bundle, else created
// beside the executable (a failure to create it is not fatal: the editor then
// starts with the empty font). The default font is "TVC_Original_hun.fnt",
// or "Tarvel_hun.fnt" when the first is missing. The documents folder is the
// system's.
AppFolders resolve_app_folders(const QString& exe_dir, const QString& bundle_dir);

} // namespace tvc
