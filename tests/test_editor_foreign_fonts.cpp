// The editor with fonts of the foreign formats: the status line names the
// characters a font lacks, a refused font changes nothing, and a Windows font
// in a ".fnt" file is never overwritten without the save dialog.

#include "test_editor_support.h"

#include "foreign_font_fixtures.h"

#include "formats/loader/font_formats.h"
#include "ui/menu_mnemonics.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

using namespace tvc;
using namespace tvc::testing;

namespace {

// A PSF 1 font with a Unicode table naming only A, B and ő.
QByteArray psf_with_three_letters() {
    // The three letters sit at file positions 0, 1 and 2, away from their slots 33, 34 and 101, so
    // a loader that ignored the Unicode table and went by position would put them in the wrong
    // place.
    const FontData sample = fixtures::sample_font();
    QByteArray glyphs(256 * 8, '\0');
    std::vector<fixtures::PsfEntry> table(256);
    const std::vector<std::pair<int, char32_t>> present{{33, U'A'}, {34, U'B'}, {101, U'ő'}};
    for (std::size_t i = 0; i < present.size(); ++i) {
        const Glyph g = glyph_at(sample, present[i].first);
        for (int r = 0; r < 8; ++r)
            glyphs[static_cast<int>(i) * 8 + r] = static_cast<char>(g[r]);
        // Entries 3 to 255 stay empty, so their blank glyphs name no character and count as
        // absent.
        table[i] = {{present[i].second}};
    }
    return fixtures::psf1(0x02, 8, glyphs, table);
}

} // namespace

// Every test builds its own EditorHarness, queues the dialog answers before it acts, and then
// reads the status line, the model and the recorded requests. Nothing carries over from one test
// to the next.
class TestEditorForeignFonts : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void status_line_names_the_missing_characters();
    void refused_font_changes_nothing();
    void windows_font_in_fnt_is_saved_through_the_dialog();
    void another_machines_set_from_the_file_menu();
};

// The Fájl menu's entry for another machine's set: the layouts listed in
// Hungarian, then the file, placed by the machine's characters.
void TestEditorForeignFonts::another_machines_set_from_the_file_menu() {
    EditorHarness h;
    TVCFontEditor& e = h.start();
    QAction* entry = nullptr;
    // The search covers the sub-menus too, since findChildren is recursive. The parent check below
    // then ties the entry found to the file menu.
    for (QMenu* menu : e.window()->menuBar()->findChildren<QMenu*>())
        for (QAction* action : menu->actions())
            if (without_mnemonic(action->text()) == QStringLiteral("Más gép karakterkészlete..."))
                entry = action;
    QVERIFY(entry);
    QCOMPARE(entry->parent()->objectName(), QStringLiteral("menu_file"));

    // Cancelling the list asks for no file.
    entry->trigger();
    // No choice answer is queued yet, so the first trigger counts as a cancelled list, and no file
    // may be asked for after it.
    QCOMPARE(h.dialogs.choice_lists.size(), std::size_t{1});
    QVERIFY(h.dialogs.open_requests.empty());
    const QStringList labels = h.dialogs.choice_lists.front();
    QCOMPARE(labels.size(), 4);
    QVERIFY2(labels.front().startsWith(QStringLiteral("ZX Spectrum (768 bájt")),
             qPrintable(labels.join(" | ")));

    // 96 characters of 8 rows, for codes 32 to 127. Row 0 holds the code itself, so the first byte
    // of a loaded glyph tells where it came from: code 65 starts at byte (65 - 32) * 8 = 264. The
    // 0x81 rows keep every source glyph from being blank.
    QByteArray zx(768, '\0');
    for (int code = 32; code < 128; ++code)
        for (int r = 0; r < 8; ++r)
            zx[(code - 32) * 8 + r] = static_cast<char>(r == 0 ? code : 0x81);
    const QString path = h.temp_path("spectrum.rom");
    write_bytes(path, zx);
    // Both answers must be queued before the trigger, as the list and the file dialog are answered
    // within that one call. Reusing the offered label keeps the answer equal to a real entry.
    h.dialogs.choice_answers = {labels.front()};
    h.dialogs.open_answers = {path};
    entry->trigger();

    // The size shown is that of the resulting font, 128 * 8 = 1024, and not the 768 bytes of the
    // file.
    QVERIFY2(
        h.status().startsWith(QStringLiteral("Betöltve (ZX formátum): spectrum.rom (1024 bájt); ")),
        qPrintable(h.status()));
    // Slot 33 is 'A', code 0x41. Code 0x5E would land in slot 62 if slots were just the code less
    // 32, but the Spectrum draws an arrow there, so it goes to slot 115 and slot 62 stays blank.
    QCOMPARE(e.model().glyph(33)[0], 0x41);
    QCOMPARE(e.model().glyph(115)[0], 0x5E); // ▲ from the Spectrum's ↑
    QVERIFY(is_blank(e.model().glyph(62)));  // the Spectrum has no ^
}

void TestEditorForeignFonts::initTestCase() {
    // A skip in initTestCase makes Qt Test skip all the tests of the class, so both rows must be
    // in the table for any of them to run.
    if (!format_named(QStringLiteral("psf")) || !format_named(QStringLiteral("fon")))
        QSKIP("the table has no PSF or Windows font row");
}

void TestEditorForeignFonts::status_line_names_the_missing_characters() {
    EditorHarness h;
    TVCFontEditor& e = h.start();
    const QString path = h.temp_path("three.psfu");
    write_bytes(path, psf_with_three_letters());
    h.dialogs.open_answers = {path};

    e.open_font_dialog();

    const QString status = h.status();
    // The text lists the first 24 missing characters and then "…". Only the beginning is compared,
    // so whatever follows the ellipsis is left open.
    QVERIFY2(status.startsWith(QStringLiteral(
                 "Betöltve (.PSFU formátum): three.psfu (1024 bájt); "
                 "124 karakter hiányzik: SPC ! \" # $ % & ' ( ) * + , - . / 0 1 2 3 4 5 6 7 …")),
             qPrintable(status));
    // ő was third in the file and has to arrive in slot 101 through its table entry.
    QCOMPARE(e.model().glyph(101), glyph_at(fixtures::sample_font(), 101));
    QCOMPARE(e.current_file_path().value_or(QString()), path);
}

void TestEditorForeignFonts::refused_font_changes_nothing() {
    EditorHarness h;
    // Written before start(), so that the editor opens with a known font and path that the refusal
    // could disturb.
    write_font(h.exe_font("TVC_Original_hun.fnt"), numbered_font(4));
    TVCFontEditor& e = h.start();
    const QString path = h.temp_path("tall.psf");
    // Glyphs of 16 rows cannot fit the 8 rows of a slot. The file name has no digits, so the "16"
    // looked for below has to come from the reason given.
    write_bytes(path, fixtures::psf1(0x00, 16, QByteArray(256 * 16, '\x18')));
    h.dialogs.open_answers = {path};

    e.open_font_dialog();

    QVERIFY2(h.status().startsWith(QStringLiteral("Hiba betöltéskor: tall.psf: ")),
             qPrintable(h.status()));
    QVERIFY2(h.status().contains(QStringLiteral("16")), qPrintable(h.status()));
    // Font data and current path are both still those of the start, and the failure is told in the
    // status line without an error dialog.
    QCOMPARE(e.model().font_data(), numbered_font(4));
    QCOMPARE(e.current_file_path().value_or(QString()), h.exe_font("TVC_Original_hun.fnt"));
    QVERIFY(h.dialogs.errors.empty());
}

void TestEditorForeignFonts::windows_font_in_fnt_is_saved_through_the_dialog() {
    EditorHarness h;
    TVCFontEditor& e = h.start();
    std::vector<fixtures::FntGlyph> glyphs;
    // Slots 33 to 58 are the 26 capitals, which matches the first character code 65 passed to the
    // fixture below.
    for (int slot = 33; slot < 59; ++slot) {
        const Glyph g = glyph_at(fixtures::sample_font(), slot);
        glyphs.push_back({8, {g.begin(), g.end()}});
    }
    const QByteArray windows = fixtures::fnt(0x200, 0, 65, 8, 7, glyphs);
    const QString path = h.temp_path("win.fnt");
    write_bytes(path, windows);
    e.load_font_file(path);
    // The name ends in ".fnt", yet the status says FON: the format was told from the content, not
    // from the extension.
    QVERIFY2(h.status().startsWith(QStringLiteral("Betöltve (FON formátum): win.fnt")),
             qPrintable(h.status()));
    const QString chosen = h.temp_path("mine.fnt");
    h.dialogs.save_answers = {chosen};

    e.save_font();

    // A plain save had to ask for a name, and the bytes of the loaded file are compared in full to
    // show that it was not written.
    QCOMPARE(h.dialogs.save_requests.size(), std::size_t{1});
    QFile original(path);
    QVERIFY(original.open(QIODevice::ReadOnly));
    QCOMPARE(original.readAll(), windows);
    QCOMPARE(read_font(chosen), e.model().font_data());
    // Saved as a TVC font, the file is written in place from now on.
    e.save_font();
    // The count is still one, so the second save asked nothing.
    QCOMPARE(h.dialogs.save_requests.size(), std::size_t{1});
}

QTEST_MAIN(TestEditorForeignFonts)
#include "test_editor_foreign_fonts.moc"
