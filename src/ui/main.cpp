// The editor's entry point: resolve the folders, build the window around one
// TVCFontEditor (with the file named on the command line, if any) and run the
// event loop until "Kilépés" or the window closes.

#include "formats/loader/file_io.h"
#include "ui/app_folders.h"
#include "ui/font_editor.h"
#include "ui/freed_memory.h"
#include "ui/qt_user_dialogs.h"
#include "ui/start_arguments.h"
#include "widgets/app_style.h"
#include "widgets/ui_style.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QMainWindow>
#include <QTranslator>

int main(int argc, char* argv[]) {
    tvc::report_file_size_limit_as_write_error();
    // Qt gets only the program name, so that nothing on the command line but
    // the file to open changes what the editor does (start_arguments.h).
    int qt_argc = argc > 0 ? 1 : 0;
    char* qt_argv[] = {argc > 0 ? argv[0] : nullptr, nullptr};
    QApplication app(qt_argc, qt_argv);
    // The platform style, with the one icon that every menu bar loads read
    // without loading every image plugin (app_style.h).
    QApplication::setStyle(new tvc::AppStyle);
    tvc::use_ui_face_for_application();

    // Every text of the editor is Hungarian, whatever the desktop's language;
    // Qt's own file dialogs and message box buttons follow where Qt's
    // Hungarian translation is installed, and stay English where it is not.
    // The Windows program carries the translation in its resources.
    QTranslator qt_texts;
    const QLocale hungarian(QLocale::Hungarian, QLocale::Hungary);
    for (const QString& folder :
         {QLibraryInfo::path(QLibraryInfo::TranslationsPath), QStringLiteral(":/translations")})
        if (qt_texts.load(hungarian, QStringLiteral("qtbase"), QStringLiteral("_"), folder)) {
            QCoreApplication::installTranslator(&qt_texts);
            break;
        }

    const QString exe_dir = QCoreApplication::applicationDirPath();
    const tvc::AppFolders folders = tvc::resolve_app_folders(
        exe_dir, tvc::bundle_dir_for(exe_dir, QStringLiteral(TVC_PROGRAM_NAME)));

    QMainWindow window;
    tvc::QtUserDialogs dialogs(&window);
    tvc::TVCFontEditor editor(&window, folders, dialogs, tvc::start_file_argument(argc, argv));
    window.show();
    tvc::release_freed_memory_after_first_paint(&window);
    return app.exec();
}
