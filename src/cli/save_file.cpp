/*
 * Replaces a file with new bytes and answers with a Hungarian reason, empty once commit() has put
 * the content in place.
 */
#include "cli/save_file.h"

#include <QFileInfo>
#include <QSaveFile>

namespace tvc {

QString write_whole_file(const QString& path, const QByteArray& content) {
    if (QFileInfo(path).isDir())
        return QStringLiteral("Ez egy mappa, nem fájl");
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QStringLiteral("A fájl nem hozható létre: %1").arg(file.errorString());
    if (file.write(content) != content.size()) {
        // Taken before cancelWriting(), which puts an error text of its own over the device's.
        const QString reason = QStringLiteral("Az írás nem sikerült: %1").arg(file.errorString());
        file.cancelWriting();
        return reason;
    }
    if (!file.commit())
        return QStringLiteral("A fájl nem menthető: %1").arg(file.errorString());
    return {};
}

} // namespace tvc
