#pragma once
// Windows' own spellings of a path and the one the program works with. A user
// may give "\\?\C:\fonts\a.fnt" (the long-path form) or "\\?\UNC\server\share\a.fnt";
// the program turns them into "C:/fonts/a.fnt" and "//server/share/a.fnt",
// which Qt and the rest of the program read like any other path. Where the
// system is called, a long path gets the prefix back. Pure text: the rules are
// the same on every platform, and only Windows builds apply them.

#include <QString>

namespace tvc {

// The path in the program's form: the "\\?\" and "\\?\UNC\" prefixes taken
// off and every backslash of such a path, and of a UNC path
// ("\\server\share\..."), made a slash. Any other text comes back unchanged,
// a device path ("\\.\COM1") included.
QString path_from_windows_form(const QString& path);

// A native absolute path (backslashes) as the Windows file calls take it: one
// of MAX_PATH characters or more gets the "\\?\" prefix ("\\?\UNC\" for a UNC
// path), so that it opens also where long paths are not switched on.
QString windows_long_form(const QString& native_path);

// Whether Windows takes `path` (slashes or backslashes) for a device and not a
// file: a path in the device namespace ("\\.\COM1", "\\.\pipe\x", "\\.\C:")
// other than a file on a drive, a share or a volume, or a last component that
// is a DOS device name (CON, PRN, AUX, NUL, COM0-9, LPT0-9, COM¹-³, LPT¹-³,
// CONIN$, CONOUT$). Windows before 11 resolves those in every folder and
// whatever follows a dot or trailing spaces ("C:\fonts\nul.fnt", "COM1 .txt"),
// so such a name is a device wherever the program may run.
bool is_windows_device_path(const QString& path);

} // namespace tvc
