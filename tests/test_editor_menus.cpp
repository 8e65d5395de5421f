// The menu bar and the pixel editor's buttons: entries in order with their
// separators, accelerator texts that bind nothing, the preset fonts, and the
// operation each entry and button calls.

#include "test_editor_support.h"

#include "ui/menu_mnemonics.h"
#include "ui/pixel_editor_panel.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

using namespace tvc;
using namespace tvc::testing;

// Most tests are driven by tables: Qt Test calls the function ending in _data first and then runs
// the test once for each row. The helpers below find entries by their visible text, so a reworded
// entry must be changed in each table that names it. Every run starts a fresh editor, and what the
// user would be asked is recorded by the harness's dialogs instead of being shown.
class TestEditorMenus : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void menus_and_entries_in_order_data();
    void menus_and_entries_in_order();
    void accelerator_texts_bind_nothing();
    void edit_entries_and_buttons_call_their_operation_data();
    void edit_entries_and_buttons_call_their_operation();
    void file_entries_open_their_dialog_data();
    void file_entries_open_their_dialog();
    void presets_load_their_file_data();
    void presets_load_their_file();
};

namespace {

// Entry texts as the menu shows them (without the mnemonic marks), "-" for a
// separator.
QStringList entries(const QMenu* menu) {
    // Only the mnemonic mark is removed. The tab and the accelerator text after it stay, so
    // expected texts have to include them, as in "Mentés másként...\tCtrl+Shift+S".
    QStringList out;
    for (const QAction* a : menu->actions())
        out << (a->isSeparator() ? QStringLiteral("-") : without_mnemonic(a->text()));
    return out;
}

// Returns the first entry whose whole text matches, accelerator part included, and null when there
// is none, so callers check the result before they trigger it. Entries inside sub-menus are not
// searched.
QAction* entry(const QMenu* menu, const QString& text) {
    for (QAction* a : menu->actions())
        if (without_mnemonic(a->text()) == text)
            return a;
    return nullptr;
}

// Slot 33 holds one pixel at the top left; no other slot has any.
FontData one_pixel_font() {
    // Eight bytes a slot, top row first, so slot 33 starts at byte 264. The highest bit is the
    // leftmost pixel. A single pixel in a corner makes each move easy to read from the bytes
    // afterwards.
    FontData f{};
    f[33 * 8] = 0x80;
    return f;
}

// Runs parallel to PRESET_FILES: the same index names the menu title and the file it loads, so
// both lists must keep the same order and length. The order is also the one expected in the menu.
const QStringList PRESET_TITLES = {
    "Videoton TVC (Eredeti Rendszer Font)",   "Commodore 64 PETSCII",
    "Sinclair ZX Spectrum 48K ROM",           "IBM PC VGA (MS-DOS BIOS)",
    "Tarvel Shadow (Demoscene 3D Árnyékolt)", "80s Arcade (Namco / Capcom Vastag)"};
// The first file is also the one the other tests write as the font the editor opens with.
const QStringList PRESET_FILES = {"TVC_Original_hun.fnt",  "C64_Commodore_hun.fnt",
                                  "ZX_Spectrum_hun.fnt",   "IBM_VGA_DOS_hun.fnt",
                                  "Tarvel_Shadow_hun.fnt", "Arcade_hun.fnt"};

} // namespace

void TestEditorMenus::menus_and_entries_in_order_data() {
    // The index is the menu's position in the bar, and each expected list is the complete menu
    // from top to bottom.
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("expected");
    // Only the menu's own level is listed, so an entry that opens a sub-menu counts as one text
    // and its contents are not compared.
    QTest::newRow("Fájl") << 0 << "Fájl"
                          << QStringList{"Új Betűkészlet (128 karakter)\tCtrl+N",
                                         "Megnyitás (.fnt, .bin, .pf, .64c, .c)...\tCtrl+O",
                                         "-",
                                         "Importálás PixelFontEdit (.pf)...",
                                         "Importálás Commodore 64 (.64c)...",
                                         "Importálás C Forrásfájlból (.c, .h)...",
                                         "Más gép karakterkészlete...",
                                         "-",
                                         "Mentés TVC Fontként (.fnt)\tCtrl+S",
                                         "Mentés másként...\tCtrl+Shift+S",
                                         "-",
                                         "Exportálás PNG Képként...",
                                         "Importálás PNG Képből...",
                                         "Exportálás",
                                         "-",
                                         "Kilépés\tCtrl+Q"};
    QTest::newRow("Gyors Betűkészletek") << 1 << "Gyors Betűkészletek" << PRESET_TITLES;
    QTest::newRow("Szerkesztés") << 2 << "Szerkesztés"
                                 << QStringList{"Visszavonás (Undo)\tCtrl+Z",
                                                "Újra (Redo)\tCtrl+Y",
                                                "Karakter Másolása\tCtrl+C",
                                                "Karakter Beillesztése\tCtrl+V",
                                                "Alapbetű Átmásolása a Kijelölt Helyre",
                                                "Ékezet Összerakása a Kijelölt Helyre",
                                                "Hiányzó Ékezetes Betűk Összerakása",
                                                "-",
                                                "Kijelölt Karakter Középre Igazítása",
                                                "Kijelölt Karakter Alulra Igazítása",
                                                "Összes Kisbetű Alulra Igazítása (a-z, á-ű)",
                                                "Összes Nagybetű Alulra Igazítása (A-Z, Á-Ű)",
                                                "MINDEN Karakter Alulra Igazítása (0..127)",
                                                "-",
                                                "Karakter Törlése",
                                                "Karakter Invertálása",
                                                "-",
                                                "Tükrözés Vízszintesen",
                                                "Tükrözés Függőlegesen",
                                                "-",
                                                "Eltolás Felfelé",
                                                "Eltolás Lefelé",
                                                "Eltolás Balra",
                                                "Eltolás Jobbra"};
    QTest::newRow("Nézet") << 3 << "Nézet"
                           << QStringList{"Futószöveg Indítása / Megállítása", "Paletta"};
}

void TestEditorMenus::menus_and_entries_in_order() {
    QFETCH(int, index);
    QFETCH(QString, title);
    QFETCH(QStringList, expected);
    EditorHarness h;
    h.start();
    const QList<QAction*> bar = h.window->menuBar()->actions();
    // The size is checked first, because the index from the row is used on this list right after.
    QCOMPARE(bar.size(), 4);
    QCOMPARE(without_mnemonic(bar[index]->text()), title);
    // Comparing whole lists catches a missing, extra or moved entry and a misplaced separator
    // alike.
    QCOMPARE(entries(bar[index]->menu()), expected);
}

// The texts are shown at the right of the entries; the keys come from the
// window-wide shortcuts only, so no entry may bind one itself (a bound
// Ctrl+Z would undo twice).
void TestEditorMenus::accelerator_texts_bind_nothing() {
    EditorHarness h;
    TVCFontEditor& e = h.start();
    // The view menu is left out, as its expected entries carry no accelerator text.
    for (const QMenu* menu : {widget<QMenu>(e, "menu_file"), widget<QMenu>(e, "menu_presets"),
                              widget<QMenu>(e, "menu_edit")})
        for (const QAction* a : menu->actions())
            QVERIFY2(a->shortcut().isEmpty(), qPrintable(a->text()));
    h.show();
    // Two edits give two undo entries. One Ctrl+Z has to leave exactly one; if the key also
    // reached a menu entry, both would be gone and the count would be 0.
    click(e, "btn_invert");
    click(e, "btn_invert");
    widget<QPushButton>(e, "btn_undo")->setFocus();
    QTest::keyClick(widget<QPushButton>(e, "btn_undo"), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(e.model().undo_stack().size(), std::size_t{1});
}

void TestEditorMenus::edit_entries_and_buttons_call_their_operation_data() {
    QTest::addColumn<QString>("menu_entry"); // empty: no menu entry
    QTest::addColumn<QString>("button");     // the pixel editor's button text; empty: none
    QTest::addColumn<QString>("status");     // "" when the operation says nothing
    // Sixteen hex digits, two for each row from the top. "8000000000000000" is the starting glyph,
    // so rows with that value expect no change.
    QTest::addColumn<QString>("glyph");      // row bytes of slot 33 afterwards, hex

    // The editor has just started, so undo and redo have nothing to work on and only their
    // messages show that they were called.
    QTest::newRow("undo") << "Visszavonás (Undo)\tCtrl+Z"
                          << "↩ Undo"
                          << "Nincs több visszavonható művelet."
                          << "8000000000000000";
    QTest::newRow("redo with nothing undone") << "Újra (Redo)\tCtrl+Y"
                                              << "↪ Redo"
                                              << "Nincs több újra végrehajtható művelet."
                                              << "8000000000000000";
    QTest::newRow("copy") << "Karakter Másolása\tCtrl+C"
                          << "📋 Másol"
                          << "Karakter [33] vágólapra másolva."
                          << "8000000000000000";
    // Nothing has been copied in this fresh editor, so the paste must leave both the glyph and the
    // emptied status line alone.
    QTest::newRow("paste with an empty clipboard") << "Karakter Beillesztése\tCtrl+V"
                                                   << "📥 Beilleszt"
                                                   << ""
                                                   << "8000000000000000";
    // Slot 65 is blank in the one-pixel font, so copying it over slot 33 wipes the pixel.
    QTest::newRow("base letter") << "Alapbetű Átmásolása a Kijelölt Helyre"
                                 << "🅰 Alapbetű"
                                 << "Alapbetű 'a' (Slot 65) átmásolva ide: 'A' (Slot 33)"
                                 << "0000000000000000";
    // The pixel goes from row 0, column 0 to row 3, column 3: the fourth byte is 0x10. Of the 7
    // free cells in each direction, 3 end up before it and 4 after.
    QTest::newRow("centre") << "Kijelölt Karakter Középre Igazítása"
                            << "✛ Középre"
                            << "Karakter [33] vízszintesen és függőlegesen középre igazítva."
                            << "0000001000000000";
    // The column is kept and only the row changes, from 0 to 7, so 0x80 moves to the last byte.
    QTest::newRow("bottom") << "Kijelölt Karakter Alulra Igazítása"
                            << "⬇ Alulra"
                            << "Kiválasztott karakter [33] az aljára csúsztatva."
                            << "0000000000000080";
    // The lit pixel belongs to the capital 'A' and the small letters are all blank, so there is
    // nothing to move and slot 33 stays as it was.
    QTest::newRow("all small letters") << "Összes Kisbetű Alulra Igazítása (a-z, á-ű)"
                                       << "⏬ Kisbetűk Alulra (a-z, á-ű)"
                                       << "Minden kisbetű már az alsó alapvonalon volt."
                                       << "8000000000000000";
    // Slot 33 is the only glyph with a pixel, hence the count of 1 here and in the next row.
    QTest::newRow("all capitals") << "Összes Nagybetű Alulra Igazítása (A-Z, Á-Ű)"
                                  << "⏬ Nagybetűk Alulra (A-Z, Á-Ű)"
                                  << "Sikeresen az aljára igazítva: 1 db nagybetű (A-Z, Á-Ű)!"
                                  << "0000000000000080";
    QTest::newRow("all slots") << "MINDEN Karakter Alulra Igazítása (0..127)"
                               << "⏬ MINDEN Karakter Alulra (0..127)"
                               << "Sikeresen az aljára igazítva: 1 db karakter a teljes készletből!"
                               << "0000000000000080";
    QTest::newRow("clear") << "Karakter Törlése"
                           << "🗑 Töröl"
                           << "Karakter [33] törölve."
                           << "0000000000000000";
    // The top row turns from 0x80 to 0x7f, and the seven empty rows become 0xff.
    QTest::newRow("invert") << "Karakter Invertálása"
                            << "☯ Invert"
                            << "Karakter [33] invertálva."
                            << "7fffffffffffffff";
    // Column 0 becomes column 7, so 0x80 turns into 0x01 in the same row.
    QTest::newRow("mirror across") << "Tükrözés Vízszintesen"
                                   << "↔ Vízsz."
                                   << "Karakter [33] vízszintesen tükrözve."
                                   << "0100000000000000";
    // Row 0 becomes row 7. The bytes equal those of the bottom alignment and of the shift up, so
    // the status text is what tells these operations apart.
    QTest::newRow("mirror up-down") << "Tükrözés Függőlegesen"
                                    << "↕ Függ."
                                    << "Karakter [33] függőlegesen tükrözve."
                                    << "0000000000000080";
    // The shift wraps round: the pixel leaves at the top and comes back in row 7.
    QTest::newRow("shift up") << "Eltolás Felfelé"
                              << "⬆ Fel"
                              << "Karakter [33] körkörösen eltolva."
                              << "0000000000000080";
    QTest::newRow("shift down") << "Eltolás Lefelé"
                                << "⬇ Le"
                                << "Karakter [33] körkörösen eltolva."
                                << "0080000000000000";
    // Wraps as well, from column 0 to column 7, which gives 0x01; the shift right below only moves
    // the bit to 0x40.
    QTest::newRow("shift left") << "Eltolás Balra"
                                << "⬅ Balra"
                                << "Karakter [33] körkörösen eltolva."
                                << "0100000000000000";
    QTest::newRow("shift right") << "Eltolás Jobbra"
                                 << "➡ Jobbra"
                                 << "Karakter [33] körkörösen eltolva."
                                 << "4000000000000000";
}

// The same operation through the menu and through the panel's button.
void TestEditorMenus::edit_entries_and_buttons_call_their_operation() {
    QFETCH(QString, menu_entry);
    QFETCH(QString, button);
    QFETCH(QString, status);
    QFETCH(QString, glyph);
    for (const bool through_menu : {true, false}) {
        if (through_menu && menu_entry.isEmpty())
            continue;
        // A new editor for each way in, so the second pass does not start from the first one's
        // result. Inverting the same glyph twice, for example, would give back 0x80.
        EditorHarness h;
        // Has to be on disk before start(), which is when the editor picks up its first font.
        write_font(h.exe_font("TVC_Original_hun.fnt"), one_pixel_font());
        TVCFontEditor& e = h.start();
        // Clears what the start wrote to the status line; otherwise the operation that says
        // nothing could not be checked against an empty text.
        e.set_status(QString());
        if (through_menu) {
            QAction* a = entry(widget<QMenu>(e, "menu_edit"), menu_entry);
            QVERIFY(a);
            a->trigger();
        } else {
            // The search is limited to the pixel editor's panel and goes by the button's text, so
            // the symbol in front is part of the match.
            QPushButton* b = nullptr;
            for (QPushButton* candidate :
                 widget<PixelEditorPanel>(e, "left_frame")->findChildren<QPushButton*>())
                if (candidate->text() == button)
                    b = candidate;
            QVERIFY2(b, qPrintable(button));
            QTest::mouseClick(b, Qt::LeftButton);
        }
        QCOMPARE(h.status(), status);
        // The copy keeps the bytes alive while they are turned into text. toHex() gives lower-case
        // digits, so the expected values are written that way too.
        const Glyph g = e.model().glyph(33);
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(g.data()), 8).toHex(), glyph.toLatin1());
    }
}

void TestEditorMenus::file_entries_open_their_dialog_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("asked"); // the title of what the fake was asked
    // This one is asked as a yes/no question; the other rows expect the title of an open or save
    // dialog.
    QTest::newRow("new") << "Új Betűkészlet (128 karakter)\tCtrl+N"
                         << "Új Betűkészlet";
    QTest::newRow("open") << "Megnyitás (.fnt, .bin, .pf, .64c, .c)...\tCtrl+O"
                          << "Betűkészlet Megnyitása / Importálása";
    QTest::newRow("pf") << "Importálás PixelFontEdit (.pf)..."
                        << "PixelFont (.pf) Importálása";
    QTest::newRow("64c") << "Importálás Commodore 64 (.64c)..."
                         << "Commodore 64 (.64c) Font Importálása";
    QTest::newRow("c") << "Importálás C Forrásfájlból (.c, .h)..."
                       << "C Forrásfájl (.c, .h) Importálása";
    // Save and save as expect the same title: no font file was written for this editor to start
    // with, so the plain save has to ask for a name too.
    QTest::newRow("save") << "Mentés TVC Fontként (.fnt)\tCtrl+S"
                          << "Betűkészlet Mentése TVC Formátumban";
    QTest::newRow("save as") << "Mentés másként...\tCtrl+Shift+S"
                             << "Betűkészlet Mentése TVC Formátumban";
    QTest::newRow("export") << "Exportálás PNG Képként..."
                            << "Betűkészlet Exportálása PNG-be";
    QTest::newRow("import") << "Importálás PNG Képből..."
                            << "Betűkészlet Importálása PNG-ből";
}

void TestEditorMenus::file_entries_open_their_dialog() {
    QFETCH(QString, text);
    QFETCH(QString, asked);
    EditorHarness h;
    TVCFontEditor& e = h.start();
    // Declines the question of the "new" entry. The file dialogs have no answer queued, so no row
    // goes on to load or write a file.
    h.dialogs.yes_no_answer = false;
    QAction* a = entry(widget<QMenu>(e, "menu_file"), text);
    QVERIFY(a);
    a->trigger();
    // Open, save and question titles are gathered into one list, and comparing it with a single
    // title shows that the entry asked exactly one thing and nothing of another kind.
    QStringList titles;
    for (const auto& r : h.dialogs.open_requests)
        titles << r.title;
    for (const auto& r : h.dialogs.save_requests)
        titles << r.title;
    for (const auto& q : h.dialogs.questions)
        titles << q.first;
    QCOMPARE(titles, QStringList{asked});
}

void TestEditorMenus::presets_load_their_file_data() {
    QTest::addColumn<int>("index");
    // Rows are named after the file, so a failure report shows which preset broke.
    for (int i = 0; i < PRESET_TITLES.size(); ++i)
        QTest::newRow(qPrintable(PRESET_FILES[i])) << i;
}

// Each preset loads its own file, over unsaved edits after the question about
// them (answered discard); when that file is missing, only the status line
// says so.
void TestEditorMenus::presets_load_their_file() {
    QFETCH(int, index);
    EditorHarness h;
    // Each file gets its own content, numbered_font(10) to numbered_font(15), so the loaded data
    // tells which one was read: index 2 must give numbered_font(12).
    for (int i = 0; i < PRESET_FILES.size(); ++i)
        write_font(h.exe_font(PRESET_FILES[i]), numbered_font(static_cast<std::uint8_t>(10 + i)));
    TVCFontEditor& e = h.start();
    // Makes the font unsaved, so the preset has edits to ask about. It also matters for index 0,
    // whose file is already open from the start: without the edit, the data would match even if
    // nothing were loaded.
    click(e, "btn_invert");
    QAction* a = entry(widget<QMenu>(e, "menu_presets"), PRESET_TITLES[index]);
    QVERIFY(a);

    a->trigger();
    QCOMPARE(e.model().font_data(), numbered_font(static_cast<std::uint8_t>(10 + index)));
    QCOMPARE(widget<QLabel>(e, "lbl_loaded_font")->text(), PRESET_FILES[index]);
    QCOMPARE(h.status(),
             QStringLiteral("Betöltve (.FNT formátum): %1 (1024 bájt)").arg(PRESET_FILES[index]));
    // The question about unsaved edits is recorded in a list of its own, so the plain yes/no list
    // must stay empty.
    QVERIFY(h.dialogs.questions.empty());
    QCOMPARE(h.dialogs.unsaved_questions.size(), std::size_t{1});

    // The second half repeats the trigger with the file gone. The glyph is inverted again first
    // and the data is taken after that, so a load that emptied or replaced the font before failing
    // would show.
    QFile::remove(h.exe_font(PRESET_FILES[index]));
    click(e, "btn_invert");
    const FontData edited = e.model().font_data();
    a->trigger();
    QVERIFY2(h.status().startsWith(QStringLiteral("Hiba betöltéskor: ")), qPrintable(h.status()));
    QCOMPARE(e.model().font_data(), edited);
    // The label still names the preset loaded before, as a failed load must not change which font
    // counts as open.
    QCOMPARE(widget<QLabel>(e, "lbl_loaded_font")->text(), PRESET_FILES[index]);
    QVERIFY(h.dialogs.errors.empty());
}

QTEST_MAIN(TestEditorMenus)
#include "test_editor_menus.moc"
