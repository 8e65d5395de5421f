#pragma once
// Why a path cannot be read as a file, told before it is opened: QFile opens a
// folder without complaint on Linux, and opening a FIFO would block.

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

} // namespace tvc
