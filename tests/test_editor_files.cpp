// The window's file operations through the dialog interface: what each dialog
// asks, loading through the open and import dialogs, the new font, saving in
// place or through the dialog, the PNG sheet, and the error boxes.

#include "test_editor_support.h"

#include "formats/sheet/png_sheet.h"
#include "ui/pixel_editor_panel.h"
#include "ui/qt_user_dialogs.h"

#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QProcess>
#include <QtEndian>

#include <functional>
#include <map>
#include <optional>
#include <utility>
#ifndef _WIN32
#include <sys/stat.h>
#endif

using namespace tvc;
using namespace tvc::testing;

// Runs the window's file operations with scripted dialogs and checks what the user would see and
// what lands on disk. Most tests build a harness, write a start font if they need one, start the
// editor, queue dialog answers and then run one operation. Table rows name that operation as text,
// and operation() turns the name into a call. The harness's dialogs record requests, questions and
// error boxes, which are compared along with the status line, the file name label, the window
// title and the model's bytes. The order matters: the start font must be on disk before start(),
// and an answer must be queued before the operation that uses it.
class TestEditorFiles : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test does not run a slot ending in _data as a test of its own: it fills the table for the
    // slot of the same name without the ending, which then runs once per row. The two names must
    // therefore change together.
    void dialogs_ask_with_their_title_folder_and_filters_data();
    void dialogs_ask_with_their_title_folder_and_filters();
    void qt_filter_text_data();
    void qt_filter_text();
    void new_font_data();
    void new_font();
    void open_and_import_dialogs_load_the_chosen_file_data();
    void open_and_import_dialogs_load_the_chosen_file();
    void load_keeps_selection_and_undo_history();
    void failed_load_reports_in_the_status_line_only();
    void huge_c_source_is_refused_at_once();
    void save_font_data();
    void save_font();
    void failed_save_reports_in_status_and_box();
    void special_file_is_never_replaced_data();
    void special_file_is_never_replaced();
    void png_export_then_import_gives_the_font_back();
    void png_export_matches_tvcfont();
    void png_failures_data();
    void png_failures();
};

namespace {

using Operation = std::function<void(TVCFontEditor&)>;

// Turns the name in a table row into a call, so one test body can serve several entry points. The
// map is static and built on the first call.
Operation operation(const QString& name) {
    static const std::map<QString, Operation> ops = {
        {"open_font_dialog", [](TVCFontEditor& e) { e.open_font_dialog(); }},
        {"import_pf_dialog", [](TVCFontEditor& e) { e.import_pf_dialog(); }},
        {"import_64c_dialog", [](TVCFontEditor& e) { e.import_64c_dialog(); }},
        {"import_c_dialog", [](TVCFontEditor& e) { e.import_c_dialog(); }},
        {"save_font", [](TVCFontEditor& e) { e.save_font(); }},
        {"save_font_as", [](TVCFontEditor& e) { e.save_font_as(); }},
        {"export_png", [](TVCFontEditor& e) { e.export_png(); }},
        {"import_png", [](TVCFontEditor& e) { e.import_png(); }},
    };
    // at() throws for a name that is not in the map, so a misspelt row cannot pass by doing
    // nothing.
    return ops.at(name);
}

// Flattens each filter to "label|patterns", for example "PNG Kép|*.png", so that a whole dialog's
// filters compare as one string list, order included.
QStringList filter_list(const FileDialogRequest& r) {
    QStringList out;
    for (const FileFilter& f : r.filters)
        out << f.label + "|" + f.patterns;
    return out;
}

} // namespace

// Each row holds one operation and the request it must make. is_save tells which kind of dialog is
// expected, and in_documents whether it starts in the documents folder or in the fonts folder. The
// suffix is empty for the open dialogs, as only a save dialog has a name to complete.
void TestEditorFiles::dialogs_ask_with_their_title_folder_and_filters_data() {
    QTest::addColumn<QString>("op");
    QTest::addColumn<bool>("is_save");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("filters");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<bool>("in_documents");
    // The PixelFontEdit folders do not exist here, so every open dialog starts
    // in the fonts folder; with no file of the user's, saving and exporting
    // start in the documents folder.
    QTest::newRow("open")
        << "open_font_dialog" << false << "Betűkészlet Megnyitása / Importálása"
        << QStringList{"Minden támogatott "
                       "font|*.fnt;*.bin;*.rom;*.f08;*.pf;*.64c;*.c;*.h;*.txt;*.psf;*.psfu;"
                       "*.psf.gz;*.psfu.gz;*.bdf;*.bdf.gz;*.pcf;*.pcf.gz;*.fon;*.yaff;*.yaff.gz;"
                       "*.png;*.bmp;*.jpg;*.jpeg;*.cpi;*.cp",
                       "TVC Font fájlok|*.fnt;*.bin;*.rom;*.f08",
                       "PixelFont ROM fájlok|*.pf",
                       "Commodore 64 Fontok|*.64c",
                       "C / H Forrásfájlok|*.c;*.h;*.txt",
                       "PSF fájlok|*.psf;*.psfu;*.psf.gz;*.psfu.gz",
                       "BDF fájlok|*.bdf;*.bdf.gz",
                       "PCF fájlok|*.pcf;*.pcf.gz",
                       "FON fájlok|*.fon",
                       "YAFF fájlok|*.yaff;*.yaff.gz",
                       "PNG fájlok|*.png;*.bmp;*.jpg;*.jpeg",
                       "CPI fájlok|*.cpi;*.cp",
                       "Minden fájl|*.*"}
        << "" << false;
    QTest::newRow("import PixelFontEdit")
        << "import_pf_dialog" << false << "PixelFont (.pf) Importálása"
        << QStringList{"PixelFont fájlok|*.pf", "Minden fájl|*.*"} << "" << false;
    QTest::newRow("import Commodore 64")
        << "import_64c_dialog" << false << "Commodore 64 (.64c) Font Importálása"
        << QStringList{"Commodore 64 fontok|*.64c", "Minden fájl|*.*"} << "" << false;
    QTest::newRow("import C source")
        << "import_c_dialog" << false << "C Forrásfájl (.c, .h) Importálása"
        << QStringList{"C / H fájlok|*.c;*.h;*.txt", "Minden fájl|*.*"} << "" << false;
    QTest::newRow("save as") << "save_font_as" << true << "Betűkészlet Mentése TVC Formátumban"
                             << QStringList{"TVC Font fájlok|*.fnt;*.bin", "Minden fájl|*.*"}
                             << "fnt" << true;
    // With no current file, save_font() has nowhere to write, so this row expects the very request
    // of the row before it.
    QTest::newRow("save without a TVC file behaves as save as")
        << "save_font" << true << "Betűkészlet Mentése TVC Formátumban"
        << QStringList{"TVC Font fájlok|*.fnt;*.bin", "Minden fájl|*.*"} << "fnt" << true;
    QTest::newRow("PNG export") << "export_png" << true << "Betűkészlet Exportálása PNG-be"
                                << QStringList{"PNG Kép|*.png"} << "png" << true;
    QTest::newRow("PNG import") << "import_png" << false << "Betűkészlet Importálása PNG-ből"
                                << QStringList{"PNG Kép|*.png", "Minden kép|*.png;*.bmp;*.jpg"}
                                << "" << false;
}

// Asked once, as listed; cancelled, nothing changes and nothing is said.
void TestEditorFiles::dialogs_ask_with_their_title_folder_and_filters() {
    QFETCH(QString, op);
    QFETCH(bool, is_save);
    QFETCH(QString, title);
    QFETCH(QStringList, filters);
    QFETCH(QString, suffix);
    QFETCH(bool, in_documents);
    EditorHarness h;
    TVCFontEditor& e = h.start();
    // Both texts are taken before the operation runs, since the test must show that a cancelled
    // dialog leaves them unchanged.
    const QString status = widget<QLabel>(e, "lbl_status")->text();
    const QString title_before = h.window->windowTitle();

    operation(op)(e);

    // The operation must ask in the expected list and leave the other one empty, so opening the
    // wrong kind of dialog fails here even if its title were right.
    const auto& asked = is_save ? h.dialogs.save_requests : h.dialogs.open_requests;
    QCOMPARE(asked.size(), std::size_t{1});
    QCOMPARE((is_save ? h.dialogs.open_requests : h.dialogs.save_requests).size(), std::size_t{0});
    QCOMPARE(asked[0].title, title);
    QCOMPARE(asked[0].start_dir, in_documents ? h.documents_dir : h.exe_fonts());
    QCOMPARE(filter_list(asked[0]), filters);
    QCOMPARE(asked[0].default_suffix, suffix);

    QCOMPARE(widget<QLabel>(e, "lbl_status")->text(), status);
    QCOMPARE(h.window->windowTitle(), title_before);
    // No font was written before start(), so the editor began with a blank font and no path, and
    // cancelling must leave it so.
    QCOMPARE(e.model().font_data(), FontData{});
    QVERIFY(!e.current_file_path());
    QVERIFY(h.dialogs.errors.empty());
}

// The patterns come separated by semicolons and must leave separated by spaces inside parentheses.
// "*.*" is the special case: it becomes "*", because a name without a dot would not match the
// former.
void TestEditorFiles::qt_filter_text_data() {
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("patterns");
    QTest::addColumn<QString>("expected");
    QTest::newRow("one pattern") << "PNG Kép"
                                 << "*.png"
                                 << "PNG Kép (*.png)";
    QTest::newRow("several") << "TVC Font fájlok"
                             << "*.fnt;*.bin"
                             << "TVC Font fájlok (*.fnt *.bin)";
    QTest::newRow("every file, also without a dot") << "Minden fájl"
                                                    << "*.*"
                                                    << "Minden fájl (*)";
}

void TestEditorFiles::qt_filter_text() {
    QFETCH(QString, label);
    QFETCH(QString, patterns);
    QFETCH(QString, expected);
    QCOMPARE(tvc::qt_filter_text({label, patterns}), expected);
}

void TestEditorFiles::new_font_data() {
    QTest::addColumn<bool>("yes");
    QTest::newRow("answered yes") << true;
    QTest::newRow("answered no") << false;
}

// Checks both answers to the confirmation. "No" must leave the selection, the path and the status
// line alone, while "yes" must clear the font and the path and move the selection.
void TestEditorFiles::new_font() {
    QFETCH(bool, yes);
    EditorHarness h;
    write_font(h.exe_font("TVC_Original_hun.fnt"), numbered_font());
    TVCFontEditor& e = h.start();
    e.select_character(50);
    // Inverting twice restores the glyph's bytes but leaves two undo entries. The editor thus has
    // a history without any unsaved change.
    click(e, "btn_invert");
    click(e, "btn_invert"); // back to the loaded font: nothing unsaved
    const QString status = widget<QLabel>(e, "lbl_status")->text();
    h.dialogs.yes_no_answer = yes;

    e.new_font();

    QCOMPARE(h.dialogs.questions.size(), std::size_t{1});
    QCOMPARE(h.dialogs.questions[0].first, QStringLiteral("Új Betűkészlet"));
    QCOMPARE(h.dialogs.questions[0].second,
             QStringLiteral("Biztosan új, üres betűkészletet szeretnél létrehozni?"));
    // The font equals the file it was loaded from, so only the plain confirmation may appear, not
    // the question about unsaved changes.
    QVERIFY(h.dialogs.unsaved_questions.empty());
    // Checked before the branch because it holds for both answers: creating a new font does not
    // clear the two entries made by the inversions.
    QCOMPARE(e.model().undo_stack().size(), std::size_t{2});
    if (!yes) {
        QCOMPARE(widget<QLabel>(e, "lbl_status")->text(), status);
        QCOMPARE(e.model().selected_char_idx(), 50);
        QVERIFY(e.current_file_path().has_value());
        return;
    }
    QCOMPARE(e.model().font_data(), FontData{});
    QVERIFY(!e.current_file_path());
    // The selection moves from slot 50 to slot 33, which the label shows as ASCII 65, the letter
    // 'A'.
    QCOMPARE(e.model().selected_char_idx(), 33);
    QCOMPARE(widget<QLabel>(e, "lbl_selected_char")->text(),
             QStringLiteral("Kiválasztva: Slot [33] / ASCII [65] 'A'"));
    QCOMPARE(widget<QLabel>(e, "lbl_loaded_font")->text(), QStringLiteral("Új üres betűkészlet"));
    QCOMPARE(h.window->windowTitle(),
             QStringLiteral("Videoton TVC 8x8 Font Szerkesztő — [Új üres betűkészlet]"));
    QCOMPARE(h.status(), QStringLiteral("Új üres betűkészlet létrehozva."));
}

// The status gives the size of the font in the editor, not of the file: the files of 2048 and 2050
// bytes, and the C array of just two values, are all reported as 1024 bytes. The format is shown
// in capitals, so "font.h" gives ".H".
void TestEditorFiles::open_and_import_dialogs_load_the_chosen_file_data() {
    QTest::addColumn<QString>("op");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("status");
    const QByteArray raw = bytes_of(numbered_font(7));
    QTest::newRow("open a TVC font")
        << "open_font_dialog"
        << "mine.fnt" << raw << "Betöltve (.FNT formátum): mine.fnt (1024 bájt)";
    QTest::newRow("PixelFontEdit import")
        << "import_pf_dialog"
        << "rom.PF" << QByteArray(2048, '\x18') << "Betöltve (.PF formátum): rom.PF (1024 bájt)";
    QTest::newRow("Commodore 64 import")
        << "import_64c_dialog"
        << "set.64c" << QByteArray(2050, '\x3c') << "Betöltve (.64C formátum): set.64c (1024 bájt)";
    QTest::newRow("C source import")
        << "import_c_dialog"
        << "font.h" << QByteArray("const unsigned char f[] = {0x7e, 0x81};")
        << "Betöltve (.H formátum): font.h (1024 bájt)";
    // The PixelFont dialog is answered with a .fnt file here, and the status must say .FNT: the
    // extension of the chosen file decides how it is read.
    QTest::newRow("the loader goes by the chosen file, not the dialog")
        << "import_pf_dialog"
        << "other.fnt" << raw << "Betöltve (.FNT formátum): other.fnt (1024 bájt)";
}

void TestEditorFiles::open_and_import_dialogs_load_the_chosen_file() {
    QFETCH(QString, op);
    QFETCH(QString, file);
    QFETCH(QByteArray, content);
    QFETCH(QString, status);
    EditorHarness h;
    TVCFontEditor& e = h.start();
    const QString path = h.temp_path(file);
    write_bytes(path, content);
    h.dialogs.open_answers = {path};

    operation(op)(e);

    QCOMPARE(h.status(), status);
    QCOMPARE(e.current_file_path().value_or(QString()), path);
    QCOMPARE(widget<QLabel>(e, "lbl_loaded_font")->text(), file);
    QCOMPARE(h.window->windowTitle(),
             QStringLiteral("Videoton TVC 8x8 Font Szerkesztő — [%1]").arg(file));
    // The editor started blank, so any lit byte shows that the chosen file reached the model.
    QVERIFY(e.model().font_data() != FontData{});
    // Only the two .fnt rows hold the raw bytes of numbered_font(7), so only they can be compared
    // byte for byte. The comparison is case-sensitive, and the other rows stop at the check above.
    if (file.endsWith(".fnt"))
        QCOMPARE(e.model().font_data(), numbered_font(7));
}

// A load keeps the selected slot and the history: an undo afterwards writes
// the earlier glyph into the loaded font, while the indicator keeps the name.
void TestEditorFiles::load_keeps_selection_and_undo_history() {
    EditorHarness h;
    write_font(h.exe_font("TVC_Original_hun.fnt"), numbered_font(1));
    TVCFontEditor& e = h.start();
    e.select_character(40);
    // This leaves one undo entry, holding slot 40 as it was in numbered_font(1). The load below
    // must not drop it.
    click(e, "btn_invert");
    const QString other = h.temp_path("other.fnt");
    write_font(other, numbered_font(2));
    h.dialogs.open_answers = {other};
    e.open_font_dialog();
    QCOMPARE(e.model().selected_char_idx(), 40);
    // Before the undo, slot 40 must already come from the second file. Otherwise the check after
    // the undo could pass without the load having replaced anything.
    QCOMPARE(e.model().glyph(40), glyph_at(numbered_font(2), 40));

    click(e, "btn_undo");

    QCOMPARE(e.model().glyph(40), glyph_at(numbered_font(1), 40));
    // The neighbouring slot still belongs to the second file, which shows that the undo wrote back
    // a single glyph and not the whole earlier font.
    QCOMPARE(e.model().glyph(41), glyph_at(numbered_font(2), 41));
    QCOMPARE(widget<QLabel>(e, "lbl_loaded_font")->text(), QStringLiteral("other.fnt"));
    QCOMPARE(e.current_file_path().value_or(QString()), other);
}

// The font, the file name and the views stay; no box opens.
void TestEditorFiles::failed_load_reports_in_the_status_line_only() {
    EditorHarness h;
    write_font(h.exe_font("TVC_Original_hun.fnt"), numbered_font(1));
    TVCFontEditor& e = h.start();
    const QString title = h.window->windowTitle();
    // This file is never created, so the load fails on a path that does not exist.
    h.dialogs.open_answers = {h.temp_path("gone.fnt")};

    e.open_font_dialog();

    QVERIFY2(h.status().startsWith(QStringLiteral("Hiba betöltéskor: ")), qPrintable(h.status()));
    // The text must be longer than its prefix, so a reason has to follow it. The wording is left
    // open.
    QVERIFY(h.status().size() > QStringLiteral("Hiba betöltéskor: ").size());
    QCOMPARE(e.model().font_data(), numbered_font(1));
    QCOMPARE(e.current_file_path().value_or(QString()), h.exe_font("TVC_Original_hun.fnt"));
    QCOMPARE(widget<QLabel>(e, "lbl_loaded_font")->text(), QStringLiteral("TVC_Original_hun.fnt"));
    QCOMPARE(h.window->windowTitle(), title);
    // Unlike a failed save, a failed load opens no error box.
    QVERIFY(h.dialogs.errors.empty());
}

// A 3 GiB sparse C source: refused by its size within a second, and the
// font shown stays as it was instead of turning blank.
void TestEditorFiles::huge_c_source_is_refused_at_once() {
    EditorHarness h;
    write_font(h.exe_font("TVC_Original_hun.fnt"), numbered_font(1));
    TVCFontEditor& e = h.start();
    const QString huge = h.temp_path("huge.c");
    {
        // The inner block closes the file before the import opens it. resize() sets the length
        // without writing any data, which keeps this step quick where the file system supports
        // sparse files.
        QFile f(huge);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The shift is done in 64 bits because 3 << 30 does not fit in a 32-bit int. It gives
        // 3221225472, the size quoted in the expected message.
        QVERIFY(f.resize(qint64{3} << 30));
    }
    h.dialogs.open_answers = {huge};
    QElapsedTimer timer;
    timer.start();
    e.import_c_dialog();
    // The time is read before the file is removed, so the removal does not count towards the limit
    // of one second.
    const qint64 ms = timer.elapsed();
    // Removed before the checks, because a failing QCOMPARE returns from the function at once and
    // would skip a removal placed after it.
    QFile::remove(huge);

    QCOMPARE(h.status(), QStringLiteral("Hiba betöltéskor: huge.c: a fájl túl nagy egy C "
                                        "betűkészlethez (3221225472 bájt, legfeljebb 16777216)"));
    QCOMPARE(e.model().font_data(), numbered_font(1));
    QVERIFY2(ms < 1000, qPrintable(QString::number(ms)));
}

// Only a current file ending in lower-case ".fnt" is saved without asking. "a.FNT" and "a.bin"
// load as fonts too, yet saving them goes through the dialog, as it does when there is no file at
// all.
void TestEditorFiles::save_font_data() {
    QTest::addColumn<QString>("loaded"); // the file loaded first; empty: the start font
    QTest::addColumn<bool>("asks");
    QTest::newRow("a .fnt file is saved in place") << "a.fnt" << false;
    QTest::newRow(".FNT does not count") << "a.FNT" << true;
    QTest::newRow("a .bin file goes through the dialog") << "a.bin" << true;
    QTest::newRow("no file yet") << "" << true;
}

void TestEditorFiles::save_font() {
    QFETCH(QString, loaded);
    QFETCH(bool, asks);
    EditorHarness h;
    TVCFontEditor& e = h.start();
    if (!loaded.isEmpty()) {
        write_font(h.temp_path(loaded), numbered_font(3));
        // Loaded directly by path, so no open dialog takes part and the recorded requests concern
        // the save alone.
        e.load_font_file(h.temp_path(loaded));
    }
    // Makes the model differ from the file on disk. Without this change, the row saved in place
    // would find equal bytes even if nothing had been written.
    click(e, "btn_invert");
    const QString chosen = h.temp_path("chosen.fnt");
    // An answer is queued even for the row that must not ask. If the dialog opened there by
    // mistake, the save would succeed under this name and the request count below would reveal it.
    h.dialogs.save_answers = {chosen};

    e.save_font();

    QCOMPARE(h.dialogs.save_requests.size(), std::size_t(asks ? 1 : 0));
    // After a save through the dialog the chosen path becomes the current file; after a save in
    // place the path stays the same. The label, the title and the status must all follow this one
    // name.
    const QString written = asks ? chosen : h.temp_path(loaded);
    QCOMPARE(read_font(written), e.model().font_data());
    QCOMPARE(e.current_file_path().value_or(QString()), written);
    const QString name = QFileInfo(written).fileName();
    QCOMPARE(widget<QLabel>(e, "lbl_loaded_font")->text(), name);
    QCOMPARE(h.window->windowTitle(),
             QStringLiteral("Videoton TVC 8x8 Font Szerkesztő — [%1]").arg(name));
    QCOMPARE(h.status(), QStringLiteral("Elmentve: %1 (1024 bájt)").arg(name));
    // The inversion is still in the history: saving does not clear undo.
    QCOMPARE(e.model().undo_stack().size(), std::size_t{1});
}

void TestEditorFiles::failed_save_reports_in_status_and_box() {
    EditorHarness h;
    TVCFontEditor& e = h.start();
    const QString before = h.window->windowTitle();
    // Neither folder in this path exists, so the write cannot succeed.
    h.dialogs.save_answers = {h.temp_path("missing/folder/x.fnt")};

    e.save_font_as();

    QVERIFY2(h.status().startsWith(QStringLiteral("Mentési hiba: ")), qPrintable(h.status()));
    // The reason is cut out of the status line and expected again in the box. This ties the two
    // texts together without fixing wording that may come from the system.
    const QString error = h.status().mid(QStringLiteral("Mentési hiba: ").size());
    QVERIFY(!error.isEmpty());
    QCOMPARE(h.dialogs.errors.size(), std::size_t{1});
    QCOMPARE(h.dialogs.errors[0].first, QStringLiteral("Hiba"));
    QCOMPARE(h.dialogs.errors[0].second, QStringLiteral("Nem sikerült menteni a fájlt:\n") + error);
    // The harness notes the status line at the moment a box opens. Finding the final text there
    // proves that the status was set first, so the user can already read it behind the box.
    QCOMPARE(h.dialogs.status_at_error,
             QStringList{widget<QLabel>(e, "lbl_status")->text()}); // status, then box
    // The failed path must not become the current file, or a later save would go there without
    // asking.
    QVERIFY(!e.current_file_path());
    QCOMPARE(h.window->windowTitle(), before);
}

// A FIFO at the chosen path (made in the temporary folder) is refused with
// its reason in the status line and the box, and stays a FIFO.
void TestEditorFiles::special_file_is_never_replaced_data() {
    QTest::addColumn<QString>("op");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("status_prefix");
    QTest::newRow("save as") << "save_font_as"
                             << "pipe.fnt"
                             << "Mentési hiba: ";
    QTest::newRow("save in place, the loaded file since replaced by a FIFO") << "save_font"
                                                                             << "loaded.fnt"
                                                                             << "Mentési hiba: ";
    QTest::newRow("PNG export") << "export_png"
                                << "pipe.png"
                                << "Export hiba: ";
}

// Puts a FIFO where the operation is about to write. The path reaches the editor in one of two
// ways: as the file already loaded, for a save in place, or as the answer to the save dialog.
void TestEditorFiles::special_file_is_never_replaced() {
    QFETCH(QString, op);
    QFETCH(QString, file);
    QFETCH(QString, status_prefix);
    EditorHarness h;
    TVCFontEditor& e = h.start();
    const QString path = h.temp_path(file);
    if (op == "save_font") {
        // Saving in place needs a current .fnt file, so a regular one is loaded first. It is then
        // removed, because mkfifo() fails if the name is already taken.
        write_font(path, numbered_font(3));
        e.load_font_file(path);
        QVERIFY(QFile::remove(path));
    } else {
        h.dialogs.save_answers = {path};
    }
#ifdef _WIN32
    QSKIP("no FIFOs on this system");
#else
    QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0644), 0);
#endif

    operation(op)(e);

    // The whole message is compared, for example "Export hiba: pipe.png: nem közönséges fájl,
    // hanem FIFO", so the refusal has to name both the file and its kind.
    QCOMPARE(h.status(), status_prefix + file + ": nem közönséges fájl, hanem FIFO");
    QCOMPARE(h.dialogs.errors.size(), std::size_t{1});
#ifndef _WIN32
    struct stat st {};
    // lstat() describes the name itself and does not follow a link, so a symbolic link put in the
    // FIFO's place would also fail the check.
    QCOMPARE(lstat(QFile::encodeName(path).constData(), &st), 0);
    QVERIFY(S_ISFIFO(st.st_mode));
#endif
}

// The import leaves the file name alone, so a later save writes the earlier
// .fnt file without a dialog.
void TestEditorFiles::png_export_then_import_gives_the_font_back() {
    EditorHarness h;
    write_font(h.exe_font("TVC_Original_hun.fnt"), numbered_font(5));
    TVCFontEditor& e = h.start();
    const QString png = h.temp_path("sheet.png");
    h.dialogs.save_answers = {png};
    e.export_png();
    QCOMPARE(h.status(), QStringLiteral("PNG kép sikeresen exportálva: sheet.png"));
    QCOMPARE(QImage(png).size(), QSize(512, 256));

    // The font is emptied between export and import. What the model holds at the end can then only
    // have come from the picture.
    h.dialogs.yes_no_answer = true;
    e.new_font();
    // Saving the blank font gives the editor a current .fnt file other than the picture. This is
    // the name that the import must leave alone.
    const QString saved = h.temp_path("kept.fnt");
    h.dialogs.save_answers = {saved};
    e.save_font_as();
    h.dialogs.open_answers = {png};
    e.import_png();

    QCOMPARE(e.model().font_data(), numbered_font(5));
    QCOMPARE(h.status(), QStringLiteral("PNG kép sikeresen importálva: sheet.png"));
    QCOMPARE(widget<QLabel>(e, "lbl_loaded_font")->text(), QStringLiteral("kept.fnt"));
    e.save_font();
    // The two requests are the PNG export and the save as. A third would mean that the last save
    // had asked for a path.
    QCOMPARE(h.dialogs.save_requests.size(), std::size_t{2});
    // kept.fnt was blank when first written, so finding the font in it now proves that the last
    // save wrote the imported glyphs there.
    QCOMPARE(read_font(saved), numbered_font(5));
    QVERIFY(h.dialogs.errors.empty());
}

// The resolution a PNG file's pHYs chunk gives, in dots per metre across and
// down; none without the chunk.
std::optional<std::pair<quint32, quint32>> png_resolution(const QByteArray& png) {
    // Looks for the chunk's four-letter type, after which its data begins. The 12 bytes required
    // are the type itself and the two four-byte numbers, at offsets 4 and 8 from the match; a file
    // cut off earlier gives no result instead of a read past the end.
    const qsizetype at = png.indexOf("pHYs");
    if (at < 0 || png.size() < at + 12)
        return std::nullopt;
    // PNG stores its numbers with the highest byte first, so they are converted to the machine's
    // own order. The byte pointer form also works at an address that is not aligned for a 32-bit
    // read.
    const auto big_endian = [&](qsizetype i) {
        return qFromBigEndian<quint32>(reinterpret_cast<const uchar*>(png.constData() + i));
    };
    return std::pair{big_endian(at + 4), big_endian(at + 8)};
}

// The editor's export and tvcfont write the same bytes for the same font,
// at 96 dpi, whatever the screen or its absence.
void TestEditorFiles::png_export_matches_tvcfont() {
#ifndef TVCFONT_PATH
    // TVCFONT_PATH is a macro given at build time. Without it there is no program to compare with,
    // so the test is skipped rather than failed.
    QSKIP("built without tvcfont");
#else
    EditorHarness h;
    // Both sides start from this one file: the editor loads it at start, and tvcfont gets its path
    // as an argument.
    write_font(h.exe_font("TVC_Original_hun.fnt"), numbered_font(9));
    TVCFontEditor& e = h.start();
    const QString exported = h.temp_path("editor.png");
    h.dialogs.save_answers = {exported};
    e.export_png();
    const QString converted = h.temp_path("tvcfont.png");
    QProcess tvcfont;
    tvcfont.start(QStringLiteral(TVCFONT_PATH),
                  {QStringLiteral("convert"), h.exe_font("TVC_Original_hun.fnt"), converted});
    // This is false both when the program cannot be started and when it runs for more than 60
    // seconds. The exit code means something only after it has succeeded.
    QVERIFY(tvcfont.waitForFinished(60000));
    QCOMPARE(tvcfont.exitCode(), 0);
    QFile a(exported), b(converted);
    QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    const QByteArray from_editor = a.readAll();
    QCOMPARE(b.readAll(), from_editor);
    const auto resolution = png_resolution(from_editor);
    QVERIFY(resolution);
    // 96 dots per inch is 96 / 0.0254 = 3779.5 dots per metre, which the file stores as the whole
    // number 3780.
    QCOMPARE(resolution->first, quint32{3780});
    QCOMPARE(resolution->second, quint32{3780});
#endif
}

// The status line and the box begin differently for the same failure, so each row carries both
// prefixes. The import rows cover a path with no file and a file whose content is not an image.
void TestEditorFiles::png_failures_data() {
    QTest::addColumn<QString>("op");
    QTest::addColumn<QString>("file");       // relative to the temporary folder
    QTest::addColumn<QByteArray>("content"); // written there first unless empty
    QTest::addColumn<QString>("status_prefix");
    QTest::addColumn<QString>("box_prefix");
    QTest::newRow("export into a missing folder")
        << "export_png"
        << "missing/x.png" << QByteArray() << "Export hiba: "
        << "Export hiba:\n";
    QTest::newRow("import of a missing file") << "import_png"
                                              << "none.png" << QByteArray() << "Import hiba: "
                                              << "Importálási hiba:\n";
    QTest::newRow("import of a file that is no picture")
        << "import_png"
        << "text.png" << QByteArray("no picture here") << "Import hiba: "
        << "Importálási hiba:\n";
}

void TestEditorFiles::png_failures() {
    QFETCH(QString, op);
    QFETCH(QString, file);
    QFETCH(QByteArray, content);
    QFETCH(QString, status_prefix);
    QFETCH(QString, box_prefix);
    EditorHarness h;
    write_font(h.exe_font("TVC_Original_hun.fnt"), numbered_font(5));
    TVCFontEditor& e = h.start();
    // Empty content means that the file must not exist, so nothing is created for those rows. The
    // path is then queued for the kind of dialog the operation opens: save for the export, open
    // for the import.
    if (!content.isEmpty())
        write_bytes(h.temp_path(file), content);
    (op == "export_png" ? h.dialogs.save_answers : h.dialogs.open_answers) = {h.temp_path(file)};

    operation(op)(e);

    QVERIFY2(h.status().startsWith(status_prefix), qPrintable(h.status()));
    const QString error = h.status().mid(status_prefix.size());
    QVERIFY(!error.isEmpty());
    QCOMPARE(h.dialogs.errors.size(), std::size_t{1});
    QCOMPARE(h.dialogs.errors[0].first, QStringLiteral("Hiba"));
    QCOMPARE(h.dialogs.errors[0].second, box_prefix + error);
    QCOMPARE(h.dialogs.status_at_error,
             QStringList{widget<QLabel>(e, "lbl_status")->text()}); // status, then box
    // The start font is not blank, so a failed import that cleared or partly overwrote the glyphs
    // would show here.
    QCOMPARE(e.model().font_data(), numbered_font(5));
    QCOMPARE(widget<QLabel>(e, "lbl_loaded_font")->text(), QStringLiteral("TVC_Original_hun.fnt"));
}

// Provides main() with an application object and runs the slots. The .moc file included after it
// holds the meta-object code for the Q_OBJECT class, which must be included here because the class
// is declared in a source file and not in a header.
QTEST_MAIN(TestEditorFiles)
#include "test_editor_files.moc"
