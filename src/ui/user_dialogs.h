#pragma once
// The modal dialogs and message boxes the editor needs, behind one small
// interface: the window asks, the Qt implementation shows real dialogs, and the
// tests answer from a script without anything modal blocking them.

#include <QString>
#include <QStringList>

#include <vector>

namespace tvc {

struct FileFilter {
    QString label;
    QString patterns; // ";"-separated, as "*.fnt;*.bin"
};

struct FileDialogRequest {
    QString title;
    QString start_dir;
    std::vector<FileFilter> filters; // in the order the dialog lists them
    QString default_suffix;          // without the dot; empty for none
};

// The answer to the question before unsaved edits would be lost.
enum class UnsavedChoice { Save, Discard, Cancel };

class UserDialogs {
public:
    virtual ~UserDialogs() = default;
    // The chosen path, or an empty text when the dialog was cancelled.
    virtual QString open_file(const FileDialogRequest& request) = 0;
    virtual QString save_file(const FileDialogRequest& request) = 0;
    virtual bool ask_yes_no(const QString& title, const QString& question) = 0;
    // Save, discard or cancel; closing the box is a cancel.
    virtual UnsavedChoice ask_save_discard_cancel(const QString& title,
                                                  const QString& question) = 0;
    virtual void show_error(const QString& title, const QString& text) = 0;
    // One of `items`, or an empty text when the list was cancelled.
    virtual QString choose_item(const QString& title, const QString& label,
                                const QStringList& items) = 0;
};

} // namespace tvc
