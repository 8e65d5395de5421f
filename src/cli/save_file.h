#pragma once
// Writing a whole file through QSaveFile: either the new content is complete
// on disk, or nothing was created and an earlier file is exactly as it was.

#include <QByteArray>
#include <QString>

namespace tvc {

// The reason of the failure; empty on success.
QString write_whole_file(const QString& path, const QByteArray& content);

} // namespace tvc
