#pragma once
// The one way the program opens a file to read and the one way it replaces a
// file it writes, shared by the editor and tvcfont. Both decide about the very
// file they then use: an input is opened first and its descriptor examined
// (a name checked before the open could be swapped for a FIFO in between, and
// the open would then block); an output is written beside its target under a
// short hidden name of our own and renamed onto it, and what the rename
// replaced is examined afterwards and put back if it was not a regular file.

#include <QByteArrayView>
#include <QFile>
#include <QString>

#include <memory>
#include <optional>

namespace tvc {

// An input opened for reading: a regular file, or the reason there is none.
struct InputFile {
    std::unique_ptr<QFile> file; // open, unbuffered, read-only; null on failure
    QString reason;              // on failure, in lower case, naming no file
};

// Opens `path` without blocking (a FIFO, a terminal or a device opened by
// mistake returns at once) and keeps it only when the opened file is a
// regular one. A folder, a FIFO, a device or a socket is refused for what it
// is; a missing file, a loop of links and a missing permission are told so.
InputFile open_input_file(const QString& path);

// Replaces the file at `path` with `data`, or creates it, so that the file
// holds the old bytes or the new ones whatever happens: the data goes to a
// hidden temporary file in the same folder (".tvcfont-*.tmp"), reaches the
// disk, and is renamed onto the name. A folder, a FIFO, a device, a socket, a
// link to one of them or a loop of links is never replaced, even when it is
// swapped in while the save runs; a link to a regular file is written through
// to its target. A temporary file that a killed save left beside the same
// output is removed once it is more than a minute old. Returns the reason on
// failure; the earlier file is then as it was and no temporary file stays.
std::optional<QString> replace_file(const QString& path, QByteArrayView data);

// The prefix of every temporary file replace_file() makes.
inline constexpr char TEMPORARY_FILE_PREFIX[] = ".tvcfont-";

} // namespace tvc
