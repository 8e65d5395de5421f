#pragma once
// The file the editor is started with: a double-click on a font file,
// "Open with", or a file manager handing over the files it was given. Only
// this one argument is read; Qt's own options are never passed on, so that
// nothing else on the command line changes what the editor does.

#include <QString>

#include <optional>

namespace tvc {

// The first argument after the program name, none when there is none (or it
// is empty); further arguments are ignored. On Windows the argument comes from
// the system's own wide-character command line, since `argv` there holds it
// in the ANSI code page and loses every letter outside it.
std::optional<QString> start_file_argument(int argc, const char* const* argv);

} // namespace tvc
