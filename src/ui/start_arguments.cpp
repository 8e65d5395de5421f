/*
 * Picks the file to open from the command line, as decoded text, or nothing when the first
 * argument is missing or empty.
 */
#include "ui/start_arguments.h"

#ifdef _WIN32
#include "formats/loader/windows_paths.h"
#endif

#include <QFile>

#ifdef _WIN32
#include <windows.h>

#include <shellapi.h>
#endif

namespace tvc {

std::optional<QString> start_file_argument(int argc, const char* const* argv) {
    QString file;
#ifdef _WIN32
    (void)argc;
    (void)argv;
    int count = 0;
    LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (arguments && count > 1)
        file = path_from_windows_form(QString::fromWCharArray(arguments[1]));
    // The array is one block owned by the caller; LocalFree accepts null, so a failed parse needs
    // no branch.
    LocalFree(arguments);
#else
    if (argc > 1 && argv[1])
        file = QFile::decodeName(QByteArray(argv[1]));
#endif
    if (file.isEmpty())
        return std::nullopt;
    return file;
}

} // namespace tvc
