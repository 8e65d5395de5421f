#pragma once
// The file handling shared by the font files and the PNG sheet: why a path
// cannot be read or written, told in Hungarian before the file is opened where
// that can be known (QFile opens a folder without complaint on Linux, and
// opening a FIFO would block), writing a whole file so that a failure leaves
// the earlier one as it was, and the report that every file operation gives.

#include <QByteArrayView>
#include <QString>

#include <optional>

namespace tvc {

// The path's last component, as the status messages name a file.
QString base_name(const QString& path);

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

// Why the path cannot be read: missing, a folder, anything but a regular
// file, or not readable; nothing when it can be opened for reading.
std::optional<QString> unreadable_file_reason(const QString& path);

// The reason for a failed open or read, with the device's own description,
// which Qt gives only in English.
QString open_failed_reason(const QString& device_error);
QString read_failed_reason(const QString& device_error);

// Replaces the file at `path` with `data` through QSaveFile. Unbuffered, so
// that a short write (a full disk, a file size limit) is seen and the save
// cancelled instead of committing a truncated file. Returns the reason on
// failure; the earlier file is then untouched and no temporary file stays.
std::optional<QString> save_whole_file(const QString& path, QByteArrayView data);

} // namespace tvc
