// Keeping the user's work: the question before unsaved edits would be lost
// (closing the window, a new font, opening, a preset, a PNG import, a dropped
// file), the shipped fonts kept as templates, and the folder where saving
// starts.

#include "ui/font_editor.h"

#include "ui/user_dialogs.h"

#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QMainWindow>
#include <QMimeData>
#include <QUrl>

#ifdef _WIN32
// Qt's switch for asking NTFS who may write, rather than reading only the
// read-only attribute, which a folder under Program Files does not have.
extern Q_CORE_EXPORT int qt_ntfs_permission_lookup;
#endif

namespace tvc {

namespace {

// The real path where it exists (links resolved), else the absolute one.
QString resolved_path(const QString& path) {
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}

// The first local file among the dragged items; empty for anything else
// (text, a web address).
QString dropped_file(const QMimeData* data) {
    if (!data || !data->hasUrls())
        return {};
    for (const QUrl& url : data->urls())
        if (url.isLocalFile())
            return url.toLocalFile();
    return {};
}

bool is_writable_dir(const QString& dir) {
    if (dir.isEmpty())
        return false;
#ifdef _WIN32
    ++qt_ntfs_permission_lookup;
#endif
    const QFileInfo info(dir);
    const bool writable = info.isDir() && info.isWritable();
#ifdef _WIN32
    --qt_ntfs_permission_lookup;
#endif
    return writable;
}

} // namespace

bool TVCFontEditor::confirm_unsaved_edits() {
    if (!model_.is_modified())
        return true;
    switch (dialogs_.ask_save_discard_cancel(
        QStringLiteral("Nem mentett változások"),
        QStringLiteral("A betűkészlet nem mentett változásokat tartalmaz.\n"
                       "Szeretnéd menteni őket?"))) {
    case UnsavedChoice::Discard:
        return true;
    case UnsavedChoice::Cancel:
        return false;
    case UnsavedChoice::Save:
        save_font();
        // A cancelled save dialog or a failed write keeps the edits unsaved.
        return !model_.is_modified();
    }
    return false;
}

bool TVCFontEditor::is_shipped_font(const QString& path) const {
#ifdef _WIN32
    constexpr Qt::CaseSensitivity names = Qt::CaseInsensitive;
#else
    constexpr Qt::CaseSensitivity names = Qt::CaseSensitive;
#endif
    const QString fonts = resolved_path(folders_.fonts_dir);
    return resolved_path(path).startsWith(fonts + QLatin1Char('/'), names);
}

QString TVCFontEditor::user_save_dir() const {
    if (current_file_path_ && !current_file_is_shipped_) {
        const QString dir = QFileInfo(*current_file_path_).absolutePath();
        if (is_writable_dir(dir))
            return dir;
    }
    if (is_writable_dir(folders_.documents_dir))
        return folders_.documents_dir;
    return QDir::homePath();
}

void TVCFontEditor::open_dropped_file(const QString& path) {
    if (confirm_unsaved_edits())
        load_font_file(path);
}

// The question and the load wait until the drop has finished, so that the
// program the file was dragged from is not held up while a box is open.
bool TVCFontEditor::eventFilter(QObject* watched, QEvent* event) {
    if (watched != root_)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Close:
        if (!confirm_unsaved_edits()) {
            event->ignore();
            return true;
        }
        break;
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDropEvent*>(event);
        if (dropped_file(drag->mimeData()).isEmpty())
            break;
        drag->acceptProposedAction();
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        const QString path = dropped_file(drop->mimeData());
        if (path.isEmpty())
            break;
        drop->acceptProposedAction();
        QMetaObject::invokeMethod(
            this, [this, path] { open_dropped_file(path); }, Qt::QueuedConnection);
        return true;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace tvc
