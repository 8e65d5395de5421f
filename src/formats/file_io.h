#pragma once
// The file handling shared by the font files and the PNG sheet: why a path
// cannot be read, told before it is opened (QFile opens a folder without
// complaint on Linux, and opening a FIFO would block), and writing a whole
// file so that a failure leaves the earlier one as it was.

#include <QByteArrayView>
#include <QString>

#include <optional>

namespace tvc {

// The path's last component, as the status messages name a file.
QString base_name(const QString& path);

// A readable Hungarian reason when the path is missing, a folder or anything
// but a regular file; nothing when it can be opened for reading.
std::optional<QString> unreadable_file_reason(const QString& path);

// The reason for a failed open, read, create or write, with the device's own
// description.
QString open_failed_reason(const QString& path, const QString& device_error);
QString read_failed_reason(const QString& path, const QString& device_error);
QString create_failed_reason(const QString& path, const QString& device_error);
QString write_failed_reason(const QString& path, const QString& device_error);

// Replaces the file at `path` with `data` through QSaveFile. A short write is a
// failure too (a full disk, a file size limit): QSaveFile's own buffering
// would otherwise commit the truncated file as if all were well. Returns the
// reason on failure; the earlier file is then untouched and no temporary file
// stays behind.
std::optional<QString> save_whole_file(const QString& path, QByteArrayView data);

} // namespace tvc
