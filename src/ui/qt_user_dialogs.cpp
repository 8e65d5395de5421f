/*
 * Shows the editor's questions as Qt dialogs, each run with its own nested event loop, so a call
 * returns only once the user has answered. Both file requests go through one helper that differs
 * only by accept mode, and its filters are first rewritten into Qt's syntax. Message boxes are
 * built on the stack, given the dark sheet and mapped to a plain result. Cancelling yields an
 * empty text, false or the cancel choice, so callers need no separate status.
 */
#include "ui/qt_user_dialogs.h"

#include "widgets/ui_style.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>

namespace tvc {

// With label "Font" and patterns "*.fnt;;*.bin" the empty part is dropped and the result is "Font
// (*.fnt *.bin)".
QString qt_filter_text(const FileFilter& filter) {
    QStringList patterns = filter.patterns.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    // "*.*" means every file, as on Windows; Qt would skip names without a dot.
    for (QString& p : patterns)
        if (p == QLatin1String("*.*"))
            p = QStringLiteral("*");
    // The two-argument arg() fills both places in one pass, so a "%2" inside the label stays as it
    // is.
    return QStringLiteral("%1 (%2)").arg(filter.label, patterns.join(QLatin1Char(' ')));
}

namespace {

QString run_file_dialog(QWidget* parent, const FileDialogRequest& request,
                        QFileDialog::AcceptMode mode) {
    QFileDialog dialog(parent, request.title, request.start_dir);
#ifndef Q_OS_WIN
    // Windows users get the system's own dialog; elsewhere Qt's, which takes
    // the window's dark colours and Qt's Hungarian texts, where a desktop's
    // dialog would be light and in the desktop's language.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setStyleSheet(dark_file_dialog_sheet());
#endif
    dialog.setAcceptMode(mode);
    // Opening demands a file that exists; saving must also accept a name not on disk yet.
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                       : QFileDialog::AnyFile);
    QStringList filters;
    for (const FileFilter& f : request.filters)
        filters << qt_filter_text(f);
    dialog.setNameFilters(filters);
    // Qt appends the suffix only to a typed name that has none.
    if (!request.default_suffix.isEmpty())
        dialog.setDefaultSuffix(request.default_suffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

} // namespace

QString QtUserDialogs::open_file(const FileDialogRequest& request) {
    return run_file_dialog(parent_, request, QFileDialog::AcceptOpen);
}

QString QtUserDialogs::save_file(const FileDialogRequest& request) {
    return run_file_dialog(parent_, request, QFileDialog::AcceptSave);
}

bool QtUserDialogs::ask_yes_no(const QString& title, const QString& question) {
    QMessageBox box(QMessageBox::Question, title, question, QMessageBox::Yes | QMessageBox::No,
                    parent_);
    box.setStyleSheet(dark_message_box_sheet());
    // No is the box's only button with the reject meaning, so Escape and the close button also
    // give false.
    return box.exec() == QMessageBox::Yes;
}

// The buttons carry the program's own Hungarian words, whatever translation
// of Qt is installed; Escape and the window's close button cancel.
UnsavedChoice QtUserDialogs::ask_save_discard_cancel(const QString& title,
                                                     const QString& question) {
    QMessageBox box(QMessageBox::Warning, title, question,
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, parent_);
    box.setStyleSheet(dark_message_box_sheet());
    box.button(QMessageBox::Save)->setText(QStringLiteral("Mentés"));
    box.button(QMessageBox::Discard)->setText(QStringLiteral("Elvetés"));
    box.button(QMessageBox::Cancel)->setText(QStringLiteral("Mégse"));
    box.setDefaultButton(QMessageBox::Save);
    box.setEscapeButton(QMessageBox::Cancel);
    // The default branch takes in Cancel and whatever else ends the box, so an unexpected result
    // never discards edits.
    switch (box.exec()) {
    case QMessageBox::Save:
        return UnsavedChoice::Save;
    case QMessageBox::Discard:
        return UnsavedChoice::Discard;
    default:
        return UnsavedChoice::Cancel;
    }
}

void QtUserDialogs::show_error(const QString& title, const QString& text) {
    QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Ok, parent_);
    box.setStyleSheet(dark_message_box_sheet());
    box.exec();
}

QString QtUserDialogs::choose_item(const QString& title, const QString& label,
                                   const QStringList& items) {
    bool ok = false;
    // The list starts on its first item and takes no typed text. After a cancel getItem can still
    // return that first item, so only `ok` tells the two apart.
    const QString chosen = QInputDialog::getItem(parent_, title, label, items, 0, false, &ok);
    return ok ? chosen : QString();
}

} // namespace tvc
