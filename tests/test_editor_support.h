#pragma once
// Shared by the window tests: scripted dialogs, a temporary program folder
// with its fonts, and a real main window with its TVCFontEditor.

#include "model/font_data.h"
#include "scroller/scroller_panel.h"
#include "test_support.h"
#include "ui/app_folders.h"
#include "ui/char_table/char_table_panel.h"
#include "ui/font_editor.h"
#include "ui/user_dialogs.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <deque>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace tvc::testing {

// The offscreen platform's own screen, 800 x 800, is smaller than the window,
// which shrinks to fit it; the window tests run on a 1920 x 1200 screen, on
// which every size is the normal one. Set before the application starts (a
// static), for the offscreen platform only; a test that brings its own
// screens replaces it.
inline const bool large_offscreen_screen = [] {
    if (qgetenv("QT_QPA_PLATFORM") != "offscreen")
        return false;
    static QTemporaryDir dir;
    QFile config(dir.filePath(QStringLiteral("screen.json")));
    if (!dir.isValid() || !config.open(QIODevice::WriteOnly) ||
        config.write(R"({ "screens": [ { "name": "large", "width": 1920, "height": 1200 } ] })") <
            0)
        return false;
    config.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(config.fileName()));
    return true;
}();

// Answers every dialog from a script and records what was asked.
class FakeDialogs : public UserDialogs {
public:
    std::deque<QString> open_answers; // empty text or an exhausted script: cancel
    std::deque<QString> save_answers;
    bool yes_no_answer = true;
    // The answer about unsaved edits: discarding them, as a load did before
    // the question existed.
    UnsavedChoice unsaved_answer = UnsavedChoice::Discard;

    std::vector<FileDialogRequest> open_requests, save_requests;
    std::vector<std::pair<QString, QString>> questions, errors;
    std::vector<std::pair<QString, QString>> unsaved_questions;
    // The status line as it stood when each error box opened.
    const QLabel* status_line = nullptr;
    QStringList status_at_error;

    QString open_file(const FileDialogRequest& r) override {
        open_requests.push_back(r);
        return next(open_answers);
    }
    QString save_file(const FileDialogRequest& r) override {
        save_requests.push_back(r);
        return next(save_answers);
    }
    bool ask_yes_no(const QString& title, const QString& question) override {
        questions.emplace_back(title, question);
        return yes_no_answer;
    }
    UnsavedChoice ask_save_discard_cancel(const QString& title, const QString& question) override {
        unsaved_questions.emplace_back(title, question);
        return unsaved_answer;
    }
    std::deque<QString> choice_answers; // empty text or an exhausted script: cancel
    std::vector<QStringList> choice_lists;
    QString choose_item(const QString&, const QString&, const QStringList& items) override {
        choice_lists.push_back(items);
        return next(choice_answers);
    }
    void show_error(const QString& title, const QString& text) override {
        errors.emplace_back(title, text);
        status_at_error << (status_line ? status_line->text() : QString());
    }

private:
    static QString next(std::deque<QString>& answers) {
        if (answers.empty())
            return {};
        QString a = answers.front();
        answers.pop_front();
        return a;
    }
};

// A font in which every slot has its own glyph: row r of slot s is s ^ (r * 37).
inline FontData numbered_font(std::uint8_t salt = 0) {
    FontData f{};
    for (std::size_t i = 0; i < FONT_BYTES; ++i)
        f[i] = static_cast<std::uint8_t>((i / 8) ^ ((i % 8) * 37) ^ salt);
    return f;
}

inline void write_font(const QString& path, const FontData& font) {
    write_bytes(path, bytes_of(font));
}

inline FontData read_font(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    FontData f{};
    for (qsizetype i = 0; i < bytes.size() && i < static_cast<qsizetype>(FONT_BYTES); ++i)
        f[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(bytes[i]);
    return f;
}

// A widget of the editor's window found by its object name; null when there
// is none, which the caller's QVERIFY or first use shows.
template <typename T = QWidget> T* widget(const TVCFontEditor& e, const char* name) {
    return e.window()->findChild<T*>(QLatin1String(name));
}

// Clicks a pixel editor button, as the user would (the button need not be
// shown).
inline void click(const TVCFontEditor& e, const char* button) {
    QPushButton* b = widget<QPushButton>(e, button);
    QVERIFY2(b, button);
    b->click();
}

inline ScrollerPanel* scroller(const TVCFontEditor& e) {
    return widget<ScrollerPanel>(e, "scroller_panel");
}
inline CharTablePanel* char_table(const TVCFontEditor& e) {
    return widget<CharTablePanel>(e, "char_table_panel");
}

// A program folder ("bin") and a packaged-resources folder ("bundle") in a
// temporary directory; start() builds the window as the entry point does.
class EditorHarness {
public:
    EditorHarness() {
        exe_dir = tmp.filePath(QStringLiteral("bin"));
        bundle_dir = tmp.filePath(QStringLiteral("bundle"));
        documents_dir = tmp.filePath(QStringLiteral("documents"));
        QDir().mkpath(exe_dir);
        QDir().mkpath(bundle_dir);
        QDir().mkpath(documents_dir);
    }
    ~EditorHarness() {
        editor.reset();
        window.reset();
    }

    QString exe_fonts() const { return QDir(exe_dir).filePath(QStringLiteral("fonts")); }
    QString exe_font(const QString& name) const { return QDir(exe_fonts()).filePath(name); }
    QString temp_path(const QString& name) const { return tmp.filePath(name); }

    // `start_file`: the file named on the command line.
    TVCFontEditor& start(const std::optional<QString>& start_file = std::nullopt) {
        window = std::make_unique<QMainWindow>();
        AppFolders folders = resolve_app_folders(exe_dir, bundle_dir);
        folders.documents_dir = documents_dir;
        editor = std::make_unique<TVCFontEditor>(window.get(), folders, dialogs, start_file);
        dialogs.status_line = widget<QLabel>(*editor, "lbl_status");
        return *editor;
    }

    // Shown and active, so that focus and the widget under the pointer work.
    void show() {
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }

    // The status line without its time stamp.
    QString status() const {
        const QString text = widget<QLabel>(*editor, "lbl_status")->text();
        return text.mid(QStringLiteral(" [00:00:00]  ").size());
    }

    QTemporaryDir tmp;
    QString exe_dir, bundle_dir, documents_dir;
    FakeDialogs dialogs;
    std::unique_ptr<QMainWindow> window;
    std::unique_ptr<TVCFontEditor> editor;
};

} // namespace tvc::testing
