#include "cli/picture_ops.h"

#ifdef TVC_PICTURE_MODULE
#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#endif

namespace tvc {

#ifdef TVC_PICTURE_MODULE

// The module sits beside tvcfont in the build tree, and in the program's
// own library folder once installed (TVC_PICTURE_MODULE_DIR, relative to the
// executable's folder). It stays loaded until the process ends.
const PictureOps* picture_ops(QString* failure) {
    static const PictureOps* ops = nullptr;
    static QString reason;
    static bool tried = false;
    if (!tried) {
        tried = true;
        const QDir exe_dir(QCoreApplication::applicationDirPath());
        for (const QString& dir :
             {exe_dir.path(), exe_dir.filePath(QStringLiteral(TVC_PICTURE_MODULE_DIR))}) {
            QLibrary module(QDir(dir).filePath(QStringLiteral("tvcfont_pictures")));
            if (!module.load()) {
                reason = module.errorString();
                continue;
            }
            const auto entry =
                reinterpret_cast<const PictureOps* (*)()>(module.resolve("tvcfont_picture_ops"));
            if (entry) {
                ops = entry();
                break;
            }
            reason = module.errorString();
        }
    }
    if (!ops && failure)
        *failure = QStringLiteral("a képkezelő modul nem tölthető be (%1)").arg(reason);
    return ops;
}

#else

const PictureOps* picture_ops(QString*) {
    return tvcfont_picture_ops();
}

#endif

} // namespace tvc
