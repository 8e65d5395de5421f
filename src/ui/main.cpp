// The editor's entry point: resolve the folders, build the window around one
// TVCFontEditor and run the event loop until "Kilépés" or the window closes.

#include "ui/app_folders.h"
#include "ui/font_editor.h"
#include "ui/qt_user_dialogs.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[]) {
    // The program takes no arguments: Qt gets only the program name, so that
    // nothing on the command line changes what the editor does.
    int qt_argc = argc > 0 ? 1 : 0;
    char* qt_argv[] = {argc > 0 ? argv[0] : nullptr, nullptr};
    QApplication app(qt_argc, qt_argv);

    const QString exe_dir = QCoreApplication::applicationDirPath();
    const tvc::AppFolders folders = tvc::resolve_app_folders(
        exe_dir, tvc::bundle_dir_for(exe_dir, QStringLiteral(TVC_PROGRAM_NAME)));

    QMainWindow window;
    tvc::QtUserDialogs dialogs(&window);
    tvc::TVCFontEditor editor(&window, folders, dialogs);
    window.show();
    return app.exec();
}
