#pragma once
// The file handling shared by the font files and the PNG sheet: names as
// messages show them, the report that every file operation gives, and small
// whole-file reads and writes on top of the one opener and the one saver
// (disk_files.h).

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

namespace tvc {

// The path's last component, as the status messages name a file.
QString base_name(const QString& path);

// A file name as a one-line message may show it: control characters (a
// newline, a tab, an escape) become escapes such as \n and \x1b, and a
// backslash is doubled when anything was escaped, so a name can neither split
// the line nor pass for another.
QString printable_name(const QString& name);

// What a file operation tells the user. A reason never names the file, so
// that the editor can name it by its base name and tvcfont by its path.
struct FileReport {
    QString file_name;      // the path's base name
    QString failure;        // on failure: the status line's opening, "Mentési hiba"
    QString reason;         // on failure: what went wrong, in lower case
    QString error;          // on failure: "{file_name}: {reason}"
    QString status_message; // the status line, on success or failure

    // Sets the failure texts; the status line becomes "{prefix}: {error}".
    void fail(const QString& prefix, const QString& why);
    // The status line with the file named by `path` where a failure names it.
    QString status_naming(const QString& path) const;
};

// The reason for a failed open or read, with the device's own description,
// which Qt gives only in English.
QString open_failed_reason(const QString& device_error);
QString read_failed_reason(const QString& device_error);

// The whole content of a small file the program opens by itself (an icon):
// the same checks as for a font, and at most `max_bytes` read, so that a
// FIFO, a device or an enormous file can neither block nor fill the memory.
// Nothing when the file is missing, unreadable or larger.
std::optional<QByteArray> read_small_file(const QString& path, qint64 max_bytes);

// Replaces the file at `path` with `data` through replace_file(): a short
// write (a full disk, a file size limit) cancels the save instead of
// committing a truncated file. Returns the reason on failure; the earlier file
// is then untouched and no temporary file stays.
std::optional<QString> save_whole_file(const QString& path, QByteArrayView data);

// A file size limit (ulimit -f) ends a process that writes past it with
// SIGXFSZ unless the signal is ignored; ignored, the write comes back short
// and the save reports it. Called once at the start of each program.
void report_file_size_limit_as_write_error();

} // namespace tvc
