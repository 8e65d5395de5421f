#pragma once
// UserDialogs shown with QFileDialog and QMessageBox, modal to the main window.

#include "ui/user_dialogs.h"

class QWidget;

namespace tvc {

// "Label (*.a *.b)": the filter text QFileDialog expects.
QString qt_filter_text(const FileFilter& filter);

class QtUserDialogs : public UserDialogs {
public:
    explicit QtUserDialogs(QWidget* parent) : parent_(parent) {}

    QString open_file(const FileDialogRequest& request) override;
    QString save_file(const FileDialogRequest& request) override;
    bool ask_yes_no(const QString& title, const QString& question) override;
    UnsavedChoice ask_save_discard_cancel(const QString& title, const QString& question) override;
    void show_error(const QString& title, const QString& text) override;
    QString choose_item(const QString& title, const QString& label,
                        const QStringList& items) override;

private:
    QWidget* parent_;
};

} // namespace tvc
