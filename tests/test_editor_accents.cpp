// The two accent entries of the Szerkesztés menu, chosen with the mouse in
// the real menu: what they draw, say and leave for undo.

#include "test_editor_support.h"

#include "ui/menu_mnemonics.h"

#include <QAction>
#include <QMenu>

using namespace tvc;
using namespace tvc::testing;

namespace {

constexpr int SLOT_O = 79, SLOT_U = 85, SLOT_O_ACUTE = 99, SLOT_O_DOUBLE = 101;

// o, u and ó; every other accented letter missing.
FontData latin1_like_font() {
    FontData f{};
    set_glyph_at(f, SLOT_O, {0, 0, 0x7C, 0xC6, 0xC6, 0xC6, 0x7C, 0});
    set_glyph_at(f, SLOT_U, {0, 0, 0xCC, 0xCC, 0xCC, 0xCC, 0x76, 0});
    set_glyph_at(f, SLOT_O_ACUTE, {0x0C, 0x18, 0x7C, 0xC6, 0xC6, 0xC6, 0x7C, 0});
    return f;
}

// Opens the Szerkesztés menu and clicks the entry, as the user does.
void choose(TVCFontEditor& e, const QString& text) {
    auto* menu = widget<QMenu>(e, "menu_edit");
    QAction* action = nullptr;
    for (QAction* a : menu->actions())
        // As the menu shows it, without the mnemonic; the accelerator
        // text may be left out.
        if (const QString shown = without_mnemonic(a->text());
            shown == text || shown.section(QLatin1Char('\t'), 0, 0) == text)
            action = a;
    QVERIFY2(action, qPrintable(text));
    menu->popup(e.window()->mapToGlobal(QPoint(10, 10)));
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
    QTRY_VERIFY(!menu->isVisible());
}

bool lit_somewhere(const QImage& thumbnail) {
    for (int y = 0; y < thumbnail.height(); ++y)
        for (int x = 0; x < thumbnail.width(); ++x)
            if (thumbnail.pixel(x, y) != qRgb(0, 0, 0))
                return true;
    return false;
}

} // namespace

class TestEditorAccents : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void composing_the_selected_letter();
    void composing_every_missing_letter();
};

void TestEditorAccents::composing_the_selected_letter() {
    EditorHarness h;
    write_font(h.exe_font("TVC_Original_hun.fnt"), latin1_like_font());
    TVCFontEditor& e = h.start();
    h.show();
    e.select_character(SLOT_O_DOUBLE);
    QVERIFY(!lit_somewhere(char_table(e)->thumbnails()[SLOT_O_DOUBLE]));
    choose(e, QStringLiteral("Ékezet Összerakása a Kijelölt Helyre"));
    QCOMPARE(h.status(), QStringLiteral("Ékezetes betű összerakva: 'ő' (Slot 101) = 'o' + két "
                                        "vessző, a betűkészlet saját ékezetével."));
    QVERIFY(!is_blank(e.model().glyph(SLOT_O_DOUBLE)));
    QVERIFY(lit_somewhere(char_table(e)->thumbnails()[SLOT_O_DOUBLE]));
    QCOMPARE(e.model().undo_stack().size(), std::size_t{1});
    choose(e, QStringLiteral("Visszavonás (Undo)\tCtrl+Z"));
    QVERIFY(is_blank(e.model().glyph(SLOT_O_DOUBLE)));
}

void TestEditorAccents::composing_every_missing_letter() {
    EditorHarness h;
    write_font(h.exe_font("TVC_Original_hun.fnt"), latin1_like_font());
    TVCFontEditor& e = h.start();
    h.show();
    const FontData before = e.model().font_data();
    choose(e, QStringLiteral("Hiányzó Ékezetes Betűk Összerakása"));
    QCOMPARE(h.status(), QStringLiteral("Összerakva 5 ékezetes betű: ö ő ú ü ű"));
    for (int slot : {100, 101, 102, 103, 104})
        QVERIFY(lit_somewhere(char_table(e)->thumbnails()[slot]));
    QCOMPARE(e.model().glyph(SLOT_O_ACUTE), glyph_at(before, SLOT_O_ACUTE));
    // One undo takes back every composed letter.
    choose(e, QStringLiteral("Visszavonás (Undo)\tCtrl+Z"));
    QVERIFY(e.model().font_data() == before);
}

QTEST_MAIN(TestEditorAccents)
#include "test_editor_accents.moc"
