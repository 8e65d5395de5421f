// Keeping the user's work: the " *" of the window title, the save / discard /
// cancel question before closing the window or replacing the font, saving
// first, and the shipped fonts, which are saved through the dialog only.

#include "test_editor_support.h"

#include "ui/menu_mnemonics.h"

#include "formats/sheet/png_sheet.h"

#include <QAction>
#include <QApplication>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QUrl>

#include <functional>

using namespace tvc;
using namespace tvc::testing;

class TestEditorUnsaved : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void title_marks_unsaved_edits();
    void asks_before_edits_are_lost_data();
    void asks_before_edits_are_lost();
    void saving_first_data();
    void saving_first();
    void shipped_fonts_are_saved_through_the_dialog_data();
    void shipped_fonts_are_saved_through_the_dialog();
    void saving_starts_in_the_folder_of_the_users_file();
};

namespace {

const QString TITLE = QStringLiteral("Videoton TVC 8x8 Font Szerkesztő — [%1]");

QAction* menu_entry(const TVCFontEditor& e, const char* menu, const QString& text) {
    for (QAction* a : widget<QMenu>(e, menu)->actions())
        // As the menu shows it, without the mnemonic; the accelerator
        // text may be left out.
        if (const QString shown = without_mnemonic(a->text());
            shown == text || shown.section(QLatin1Char('\t'), 0, 0) == text)
            return a;
    return nullptr;
}

// A file dropped on the window, as the desktop hands it over.
void drop_file(QWidget* window, const QString& path) {
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    const QPoint at(window->width() / 2, window->height() / 2);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &drop);
    QVERIFY(drop.isAccepted());
    QCoreApplication::processEvents(); // the load waits until the drop is over
}

// The default font numbered_font(1), every preset numbered_font(2), and
// other.fnt (numbered_font(3)) and sheet.png (numbered_font(4)) beside them.
struct Scene {
    EditorHarness h;
    QString other, sheet;

    Scene() {
        write_font(h.exe_font("TVC_Original_hun.fnt"), numbered_font(1));
        write_font(h.exe_font("C64_Commodore_hun.fnt"), numbered_font(2));
        other = h.temp_path("other.fnt");
        write_font(other, numbered_font(3));
        sheet = h.temp_path("sheet.png");
        QVERIFY(font_sheet_image(numbered_font(4)).save(sheet));
        h.start();
        h.show();
    }
    TVCFontEditor& e() { return *h.editor; }
};

using Step = std::function<void(Scene&)>;

} // namespace

Q_DECLARE_METATYPE(Step)
Q_DECLARE_METATYPE(tvc::FontData)

// The mark follows the bytes: an undo back to the loaded font clears it, a
// save clears it, a PNG import (no font file) sets it.
void TestEditorUnsaved::title_marks_unsaved_edits() {
    Scene s;
    const QString clean = TITLE.arg("TVC_Original_hun.fnt");
    QCOMPARE(s.h.window->windowTitle(), clean);
    click(s.e(), "btn_invert");
    QCOMPARE(s.h.window->windowTitle(), clean + " *");
    click(s.e(), "btn_undo");
    QCOMPARE(s.h.window->windowTitle(), clean);
    click(s.e(), "btn_redo");
    QCOMPARE(s.h.window->windowTitle(), clean + " *");
    s.h.dialogs.save_answers = {s.h.temp_path("mine.fnt")};
    s.e().save_font();
    QCOMPARE(s.h.window->windowTitle(), TITLE.arg("mine.fnt"));
    click(s.e(), "btn_undo"); // older than the save: unsaved again
    QCOMPARE(s.h.window->windowTitle(), TITLE.arg("mine.fnt") + " *");
    s.e().load_font_file(s.other);
    QCOMPARE(s.h.window->windowTitle(), TITLE.arg("other.fnt"));
    s.h.dialogs.open_answers = {s.sheet};
    s.e().import_png();
    QCOMPARE(s.e().model().font_data(), numbered_font(4));
    QCOMPARE(s.h.window->windowTitle(), TITLE.arg("other.fnt") + " *");
}

void TestEditorUnsaved::asks_before_edits_are_lost_data() {
    QTest::addColumn<Step>("operation");
    QTest::addColumn<FontData>("replaced_by"); // the font after a discard
    QTest::addColumn<QString>("title_after");  // the title after a discard; empty: closed
    QTest::newRow("closing the window")
        << Step([](Scene& s) { s.h.window->close(); }) << FontData{} << "";
    QTest::newRow("Kilépés") << Step([](Scene& s) {
        menu_entry(s.e(), "menu_file", QStringLiteral("Kilépés"))->trigger();
    }) << FontData{} << "";
    QTest::newRow("new font") << Step([](Scene& s) { s.e().new_font(); }) << FontData{}
                              << TITLE.arg("Új üres betűkészlet");
    QTest::newRow("open dialog") << Step([](Scene& s) {
        s.h.dialogs.open_answers = {s.other};
        s.e().open_font_dialog();
    }) << numbered_font(3) << TITLE.arg("other.fnt");
    QTest::newRow("import dialog") << Step([](Scene& s) {
        s.h.dialogs.open_answers = {s.other};
        s.e().import_c_dialog();
    }) << numbered_font(3) << TITLE.arg("other.fnt");
    QTest::newRow("preset") << Step([](Scene& s) {
        menu_entry(s.e(), "menu_presets", QStringLiteral("Commodore 64 PETSCII"))->trigger();
    }) << numbered_font(2) << TITLE.arg("C64_Commodore_hun.fnt");
    QTest::newRow("PNG import") << Step([](Scene& s) {
        s.h.dialogs.open_answers = {s.sheet};
        s.e().import_png();
    }) << numbered_font(4) << TITLE.arg("TVC_Original_hun.fnt") + " *";
    QTest::newRow("a dropped file") << Step([](Scene& s) { drop_file(s.h.window.get(), s.other); })
                                    << numbered_font(3) << TITLE.arg("other.fnt");
}

// Unedited, nothing is asked (a new font asks only its own question); with
// edits, cancel keeps the font, the title and the window, and discard goes on.
void TestEditorUnsaved::asks_before_edits_are_lost() {
    QFETCH(Step, operation);
    QFETCH(FontData, replaced_by);
    QFETCH(QString, title_after);
    const bool closes = title_after.isEmpty();

    for (const char* answer : {"unedited", "cancel", "discard"}) {
        const QString how = QString::fromLatin1(answer);
        Scene s;
        s.h.dialogs.unsaved_answer =
            how == "cancel" ? UnsavedChoice::Cancel : UnsavedChoice::Discard;
        if (how != "unedited")
            click(s.e(), "btn_invert");
        const FontData before = s.e().model().font_data();
        const QString title_before = s.h.window->windowTitle();

        operation(s);

        QCOMPARE(s.h.dialogs.unsaved_questions.size(), std::size_t(how == "unedited" ? 0 : 1));
        if (how != "unedited") {
            QCOMPARE(s.h.dialogs.unsaved_questions[0].first,
                     QStringLiteral("Nem mentett változások"));
            QCOMPARE(s.h.dialogs.unsaved_questions[0].second,
                     QStringLiteral("A betűkészlet nem mentett változásokat tartalmaz.\n"
                                    "Szeretnéd menteni őket?"));
        }
        QVERIFY(s.h.dialogs.save_requests.empty());
        if (how == "cancel") {
            QCOMPARE(s.e().model().font_data(), before);
            QCOMPARE(s.h.window->windowTitle(), title_before);
            QVERIFY(s.h.window->isVisible());
            QVERIFY(s.h.dialogs.open_requests.empty()); // not even the dialog opened
            QVERIFY(s.h.dialogs.questions.empty());
            continue;
        }
        // The new font's own question only when nothing was unsaved.
        QCOMPARE(s.h.dialogs.questions.size(),
                 std::size_t(how == "unedited" && title_after.contains("Új üres") ? 1 : 0));
        QCOMPARE(s.h.window->isVisible(), !closes);
        if (!closes) {
            QCOMPARE(s.e().model().font_data(), replaced_by);
            QCOMPARE(s.h.window->windowTitle(), title_after);
        }
    }
}

void TestEditorUnsaved::saving_first_data() {
    QTest::addColumn<bool>("users_file"); // edited a file of the user's, else the default font
    QTest::addColumn<QString>("save_as"); // the save dialog's answer; empty: cancelled
    QTest::addColumn<bool>("goes_on");
    QTest::newRow("the user's file is saved in place") << true << "" << true;
    QTest::newRow("a shipped font goes through the dialog") << false << "mine.fnt" << true;
    QTest::newRow("the dialog cancelled keeps everything") << false << "" << false;
    QTest::newRow("a failed save keeps everything") << false << "missing/dir/mine.fnt" << false;
}

// "Save" saves, and only a save that happened lets the font go.
void TestEditorUnsaved::saving_first() {
    QFETCH(bool, users_file);
    QFETCH(QString, save_as);
    QFETCH(bool, goes_on);
    Scene s;
    const QString mine = s.h.temp_path("users.fnt");
    if (users_file) {
        write_font(mine, numbered_font(5));
        s.e().load_font_file(mine);
    }
    click(s.e(), "btn_invert");
    const FontData edited = s.e().model().font_data();
    s.h.dialogs.unsaved_answer = UnsavedChoice::Save;
    if (!save_as.isEmpty())
        s.h.dialogs.save_answers = {s.h.temp_path(save_as)};
    s.h.dialogs.open_answers = {s.other};

    s.e().open_font_dialog();

    QCOMPARE(s.h.dialogs.save_requests.size(), std::size_t(users_file ? 0 : 1));
    if (users_file)
        QCOMPARE(read_font(mine), edited);
    else if (goes_on)
        QCOMPARE(read_font(s.h.temp_path(save_as)), edited);
    QCOMPARE(read_font(s.h.exe_font("TVC_Original_hun.fnt")), numbered_font(1));
    QCOMPARE(s.h.dialogs.open_requests.size(), std::size_t(goes_on ? 1 : 0));
    QCOMPARE(s.e().model().font_data(), goes_on ? numbered_font(3) : edited);
    QCOMPARE(s.h.window->windowTitle().endsWith(" *"), !goes_on);
}

void TestEditorUnsaved::shipped_fonts_are_saved_through_the_dialog_data() {
    QTest::addColumn<Step>("load");
    QTest::newRow("the default font at start") << Step([](Scene&) {});
    QTest::newRow("a preset") << Step([](Scene& s) {
        menu_entry(s.e(), "menu_presets", QStringLiteral("Commodore 64 PETSCII"))->trigger();
    });
    QTest::newRow("a sample in a folder of the fonts") << Step([](Scene& s) {
        QDir().mkpath(s.h.exe_font("samples"));
        write_font(s.h.exe_font("samples/sample.fnt"), numbered_font(2));
        s.h.dialogs.open_answers = {s.h.exe_font("samples/sample.fnt")};
        s.e().open_font_dialog();
    });
}

// "Mentés" on a shipped font opens the dialog in the documents folder; the
// shipped file keeps its bytes whether the dialog is cancelled or answered,
// and the next "Mentés" writes the user's own file in place.
void TestEditorUnsaved::shipped_fonts_are_saved_through_the_dialog() {
    QFETCH(Step, load);
    Scene s;
    load(s);
    const QString shipped = *s.e().current_file_path();
    const QByteArray shipped_bytes = bytes_of(read_font(shipped));
    click(s.e(), "btn_invert");

    s.e().save_font(); // cancelled
    QCOMPARE(s.h.dialogs.save_requests.size(), std::size_t{1});
    QCOMPARE(s.h.dialogs.save_requests[0].start_dir, s.h.documents_dir);
    QCOMPARE(bytes_of(read_font(shipped)), shipped_bytes);
    QVERIFY(s.h.window->windowTitle().endsWith(" *"));

    const QString mine = QDir(s.h.documents_dir).filePath("mine.fnt");
    s.h.dialogs.save_answers = {mine};
    s.e().save_font();
    QCOMPARE(bytes_of(read_font(shipped)), shipped_bytes);
    QCOMPARE(read_font(mine), s.e().model().font_data());
    click(s.e(), "btn_invert");
    s.e().save_font();
    QCOMPARE(s.h.dialogs.save_requests.size(), std::size_t{2});
    QCOMPARE(read_font(mine), s.e().model().font_data());
}

void TestEditorUnsaved::saving_starts_in_the_folder_of_the_users_file() {
    Scene s;
    const QString folder = s.h.temp_path("work");
    QDir().mkpath(folder);
    write_font(QDir(folder).filePath("a.bin"), numbered_font(6));
    s.e().load_font_file(QDir(folder).filePath("a.bin"));
    s.e().save_font(); // a .bin file: through the dialog
    s.e().save_font_as();
    s.e().export_png();
    const QList<QAction*> exports = widget<QMenu>(s.e(), "menu_export")->actions();
    QVERIFY(!exports.isEmpty());
    for (QAction* a : exports)
        a->trigger();
    QCOMPARE(s.h.dialogs.save_requests.size(), std::size_t(3 + exports.size()));
    for (const FileDialogRequest& r : s.h.dialogs.save_requests)
        QCOMPARE(r.start_dir, folder);

    // A shipped font is no file of the user's: every export starts in the
    // documents folder.
    s.h.dialogs.save_requests.clear();
    s.e().load_font_file(s.h.exe_font("TVC_Original_hun.fnt"));
    for (QAction* a : exports)
        a->trigger();
    s.e().export_png();
    QCOMPARE(s.h.dialogs.save_requests.size(), std::size_t(exports.size() + 1));
    for (const FileDialogRequest& r : s.h.dialogs.save_requests)
        QCOMPARE(r.start_dir, s.h.documents_dir);
}

QTEST_MAIN(TestEditorUnsaved)
#include "test_editor_unsaved.moc"
