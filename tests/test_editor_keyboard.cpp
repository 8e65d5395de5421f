// The whole window by keyboard: Tab walks every control in reading order and
// each shows its focus; Space, Return and Enter press the focused button; the
// pixel grid has a cursor that the arrows move and Space toggles; the file
// keys; mnemonics on every menu and entry; the panels' commands in menus; a
// tool tip on every button; and a long file name that gives up its middle.

#include "test_editor_support.h"

#include "ui/menu_mnemonics.h"
#include "ui/pixel_canvas.h"
#include "widgets/elided_label.h"

#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>

using namespace tvc;
using namespace tvc::testing;

namespace {

const QColor FOCUS_FRAME(0x00, 0xd4, 0xff);
const QColor CURSOR_RING(0xff, 0x40, 0xff);

// The controls in reading order: the grid, the toolbar, the direction pad row
// by row, the alignment box, the table, then the scroller's row.
const QStringList READING_ORDER = {
    "pixel_canvas",     "btn_undo",      "btn_invert",      "btn_copy",
    "btn_paste",        "btn_clear",     "btn_mirror_h",    "btn_up",
    "btn_mirror_v",     "btn_left",      "btn_center",      "btn_right",
    "btn_align_bottom", "btn_down",      "btn_base_letter", "btn_align_lower",
    "btn_align_upper",  "btn_align_all", "char_grid_frame", "txt_scroller_input",
    "cmb_palette",      "btn_pause"};

void send_key(QWidget* target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
              const QString& text = {}) {
    QKeyEvent down(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(target, &down);
    QKeyEvent up(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(target, &up);
}

// Whether `wanted` appears in `seen` in its order, others between allowed.
bool in_order(const QStringList& seen, const QStringList& wanted) {
    qsizetype at = 0;
    for (const QString& name : seen)
        if (at < wanted.size() && name == wanted[at])
            ++at;
    return at == wanted.size();
}

} // namespace

class TestEditorKeyboard : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void tab_walks_every_control_in_reading_order();
    void keys_press_the_focused_button_data();
    void keys_press_the_focused_button();
    void grid_cursor_moves_and_toggles_data();
    void grid_cursor_moves_and_toggles();
    void grid_cursor_shows_only_with_focus();
    void clicks_take_the_focus_from_the_text_field_data();
    void clicks_take_the_focus_from_the_text_field();
    void file_keys_data();
    void file_keys();
    void control_q_quits();
    void every_menu_entry_has_its_own_mnemonic();
    void view_menu_runs_the_scroller_and_picks_the_palette();
    void every_button_has_a_tool_tip();
    void long_file_name_gives_up_its_middle();

private:
    std::unique_ptr<EditorHarness> h;
};

void TestEditorKeyboard::init() {
    h = std::make_unique<EditorHarness>();
    write_font(h->exe_font("TVC_Original_hun.fnt"), numbered_font());
    h->start();
    h->show();
}

void TestEditorKeyboard::cleanup() {
    h.reset();
}

// Forward from the grid round to it again, and backward the same way; every
// button shows the focus frame while it has the focus.
void TestEditorKeyboard::tab_walks_every_control_in_reading_order() {
    TVCFontEditor& e = *h->editor;
    QWidget* start = widget(e, "pixel_canvas");
    start->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), start);
    for (const bool forward : {true, false}) {
        QStringList seen{start->objectName()};
        for (int i = 0; i < 60; ++i) {
            send_key(QApplication::focusWidget(), forward ? Qt::Key_Tab : Qt::Key_Backtab,
                     forward ? Qt::NoModifier : Qt::ShiftModifier);
            QWidget* now = QApplication::focusWidget();
            QVERIFY(now);
            if (now == start)
                break;
            seen << now->objectName();
            if (auto* button = qobject_cast<QPushButton*>(now))
                QVERIFY2(button->grab().toImage().pixelColor(0, button->height() / 2) ==
                             FOCUS_FRAME,
                         qPrintable(now->objectName()));
        }
        QStringList wanted = READING_ORDER;
        if (!forward) {
            std::reverse(wanted.begin(), wanted.end());
            wanted.prepend(wanted.takeLast());
        }
        QVERIFY2(in_order(seen, wanted), qPrintable(seen.join(QLatin1Char(' '))));
        for (QPushButton* b : e.window()->findChildren<QPushButton*>())
            QVERIFY2(seen.contains(b->objectName()), qPrintable(b->objectName()));
    }
}

void TestEditorKeyboard::keys_press_the_focused_button_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Space") << int(Qt::Key_Space) << int(Qt::NoModifier);
    QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier);
    QTest::newRow("Enter on the keypad") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
}

void TestEditorKeyboard::keys_press_the_focused_button() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    TVCFontEditor& e = *h->editor;
    auto* invert = widget<QPushButton>(e, "btn_invert");
    invert->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), invert);
    Glyph inverted = glyph_at(numbered_font(), 33);
    for (auto& row : inverted)
        row = static_cast<std::uint8_t>(~row);

    send_key(invert, key, Qt::KeyboardModifiers(modifiers), key == Qt::Key_Space ? " " : "\r");

    QCOMPARE(e.model().glyph(33), inverted);
    QCOMPARE(h->status(), QStringLiteral("Karakter [33] invertálva."));
    QCOMPARE(e.model().undo_stack().size(), std::size_t{1});
}

void TestEditorKeyboard::grid_cursor_moves_and_toggles_data() {
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QPoint>("cell");
    QTest::newRow("starts at the top left") << QList<int>{} << QPoint(0, 0);
    QTest::newRow("right and down")
        << QList<int>{Qt::Key_Right, Qt::Key_Right, Qt::Key_Down} << QPoint(2, 1);
    QTest::newRow("stops at the left and top edges")
        << QList<int>{Qt::Key_Left, Qt::Key_Up, Qt::Key_Right} << QPoint(1, 0);
    QList<int> far;
    for (int i = 0; i < 10; ++i)
        far << Qt::Key_Right << Qt::Key_Down;
    QTest::newRow("stops at the right and bottom edges") << far << QPoint(7, 7);
}

// Space toggles the pixel under the cursor with one undo entry; the undo
// brings the glyph back.
void TestEditorKeyboard::grid_cursor_moves_and_toggles() {
    QFETCH(QList<int>, keys);
    QFETCH(QPoint, cell);
    TVCFontEditor& e = *h->editor;
    auto* canvas = widget<PixelCanvas>(e, "pixel_canvas");
    canvas->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(canvas->hasFocus());
    for (int key : keys)
        send_key(canvas, key);
    QCOMPARE(canvas->cursor_cell(), cell);
    const Glyph before = e.model().glyph(33);

    send_key(canvas, Qt::Key_Space, Qt::NoModifier, " ");

    const Glyph after = e.model().glyph(33);
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c)
            QCOMPARE(glyph_pixel(after, c, r),
                     (c == cell.x() && r == cell.y()) != glyph_pixel(before, c, r));
    QCOMPARE(e.model().undo_stack().size(), std::size_t{1});
    send_key(canvas, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(e.model().glyph(33), before);
}

// The ring is drawn inside its cell, whose middle keeps the pixel's colour,
// and only while the grid has the focus; a press on a cell moves it there.
void TestEditorKeyboard::grid_cursor_shows_only_with_focus() {
    TVCFontEditor& e = *h->editor;
    auto* canvas = widget<PixelCanvas>(e, "pixel_canvas");
    QTest::mouseClick(canvas, Qt::LeftButton, {}, QPoint(3 * 35 + 17, 2 * 35 + 17));
    QTRY_VERIFY(canvas->hasFocus());
    QCOMPARE(canvas->cursor_cell(), QPoint(3, 2));
    const QRect ring = canvas->cursor_rect();
    QVERIFY(QRect(3 * 35 + 1, 2 * 35 + 1, 33, 33).contains(ring));
    const QColor lit = glyph_pixel(e.model().glyph(33), 3, 2) ? QColor(0xff, 0xff, 0xff)
                                                              : QColor(0x12, 0x12, 0x14);
    QImage image = canvas->grab().toImage();
    QCOMPARE(image.pixelColor(ring.left() + 1, ring.center().y()), CURSOR_RING);
    QCOMPARE(image.pixelColor(ring.center()), lit);
    QCOMPARE(image.pixelColor(3 * 35, 2 * 35), QColor(0x2a, 0x2a, 0x2e)); // the cell's outline

    widget(e, "txt_scroller_input")->setFocus();
    QTRY_VERIFY(!canvas->hasFocus());
    image = canvas->grab().toImage();
    QCOMPARE(image.pixelColor(ring.left() + 1, ring.center().y()), lit);
}

void TestEditorKeyboard::clicks_take_the_focus_from_the_text_field_data() {
    QTest::addColumn<QString>("target");
    QTest::newRow("the grid") << "pixel_canvas";
    QTest::newRow("a table button") << "char_btn_40";
    QTest::newRow("a panel button") << "btn_copy";
    QTest::newRow("the start button") << "btn_pause";
}

// Afterwards Ctrl+V pastes a glyph, not text.
void TestEditorKeyboard::clicks_take_the_focus_from_the_text_field() {
    QFETCH(QString, target);
    TVCFontEditor& e = *h->editor;
    auto* field = widget<QLineEdit>(e, "txt_scroller_input");
    field->setFocus();
    QTRY_VERIFY(field->hasFocus());
    QWidget* clicked = widget(e, qPrintable(target));
    QTest::mousePress(clicked, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(clicked, Qt::LeftButton, {}, QPoint(5, 5));
    QTRY_VERIFY(!field->hasFocus());
    QVERIFY(QApplication::focusWidget());
    const QString text = field->text();
    send_key(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
    QVERIFY(e.model().clipboard_glyph().has_value());
    QCOMPARE(field->text(), text);
}

void TestEditorKeyboard::file_keys_data() {
    QTest::addColumn<int>("keys");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("asked");
    QTest::newRow("Ctrl+N") << (Qt::ControlModifier | Qt::Key_N).toCombined() << "pixel_canvas"
                            << "Új Betűkészlet";
    QTest::newRow("Ctrl+O") << (Qt::ControlModifier | Qt::Key_O).toCombined() << "btn_undo"
                            << "Betűkészlet Megnyitása / Importálása";
    QTest::newRow("Ctrl+S in the text field")
        << (Qt::ControlModifier | Qt::Key_S).toCombined() << "txt_scroller_input"
        << "Betűkészlet Mentése TVC Formátumban";
    QTest::newRow("Ctrl+Shift+S")
        << (Qt::ControlModifier | Qt::ShiftModifier | Qt::Key_S).toCombined() << "cmb_palette"
        << "Betűkészlet Mentése TVC Formátumban";
}

// Each key opens its entry's dialog once; the loaded ".fnt" file would be
// saved in place by Ctrl+S, so the font here comes from a ".bin".
void TestEditorKeyboard::file_keys() {
    QFETCH(int, keys);
    QFETCH(QString, focus);
    QFETCH(QString, asked);
    TVCFontEditor& e = *h->editor;
    write_font(h->temp_path("font.bin"), numbered_font(3));
    e.load_font_file(h->temp_path("font.bin"));
    h->dialogs.yes_no_answer = false;
    QWidget* target = widget(e, qPrintable(focus));
    target->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), target);
    const QKeyCombination combination = QKeyCombination::fromCombined(keys);

    send_key(target, combination.key(), combination.keyboardModifiers());

    QStringList titles;
    for (const auto& r : h->dialogs.open_requests)
        titles << r.title;
    for (const auto& r : h->dialogs.save_requests)
        titles << r.title;
    for (const auto& q : h->dialogs.questions)
        titles << q.first;
    QCOMPARE(titles, QStringList{asked});
}

// As "Kilépés": the window closes, which ends the program; nothing is
// asked about an unedited font.
void TestEditorKeyboard::control_q_quits() {
    TVCFontEditor& e = *h->editor;
    QWidget* canvas = widget(e, "pixel_canvas");
    canvas->setFocus();
    QTRY_VERIFY(canvas->hasFocus());
    send_key(canvas, Qt::Key_Q, Qt::ControlModifier);
    QTRY_VERIFY(!h->window->isVisible());
    QVERIFY(h->dialogs.questions.empty());
}

// Every entry of every menu, the sub-menus included, and every menu of the
// bar carries a mnemonic that is its own within its menu.
void TestEditorKeyboard::every_menu_entry_has_its_own_mnemonic() {
    QList<QWidget*> menus{h->window->menuBar()};
    while (!menus.isEmpty()) {
        QWidget* menu = menus.takeFirst();
        QStringList letters;
        for (QAction* a : menu->actions()) {
            if (a->isSeparator())
                continue;
            const QString label = a->text().section(QLatin1Char('\t'), 0, 0);
            const qsizetype mark = label.indexOf(QLatin1Char('&'));
            QVERIFY2(mark >= 0 && mark + 1 < label.size(), qPrintable(label));
            const QString letter = label.at(mark + 1).toUpper();
            QVERIFY2(!letters.contains(letter), qPrintable(label));
            letters << letter;
            if (a->menu())
                menus << a->menu();
        }
    }
}

void TestEditorKeyboard::view_menu_runs_the_scroller_and_picks_the_palette() {
    TVCFontEditor& e = *h->editor;
    auto* view = widget<QMenu>(e, "menu_view");
    QVERIFY(view);
    view->actions().constFirst()->trigger();
    QVERIFY(scroller(e)->is_scroll_running());
    QCOMPARE(h->status(), QStringLiteral("Futószöveg elindítva."));
    view->actions().constFirst()->trigger();
    QVERIFY(!scroller(e)->is_scroll_running());

    auto* palettes = widget<QMenu>(e, "menu_palette");
    const QList<QAction*> entries = palettes->actions();
    QCOMPARE(entries.size(), qsizetype(TVC_PALETTES.size()));
    entries[2]->trigger();
    const QString chosen = palette_display_name(TVC_PALETTES[2]);
    QCOMPARE(e.palette_name(), chosen);
    QCOMPARE(widget<QComboBox>(e, "cmb_palette")->currentText(), chosen);
    Q_EMIT palettes->aboutToShow();
    QVERIFY(entries[2]->isChecked());
    QVERIFY(!entries[0]->isChecked());
}

void TestEditorKeyboard::every_button_has_a_tool_tip() {
    TVCFontEditor& e = *h->editor;
    for (QPushButton* b : e.window()->findChildren<QPushButton*>())
        QVERIFY2(!b->toolTip().isEmpty(), qPrintable(b->objectName()));
    QCOMPARE(widget(e, "btn_undo")->toolTip(), QStringLiteral("Visszavonás (Undo) (Ctrl+Z)"));
    QCOMPARE(widget(e, "btn_up")->toolTip(), QStringLiteral("Eltolás Felfelé"));
    QCOMPARE(widget(e, "btn_pause")->toolTip(),
             QStringLiteral("Futószöveg Indítása / Megállítása"));
}

// At the smallest window the name shows its start and its extension around
// "…", the byte count stays whole beside it, and the tool tip holds the path.
void TestEditorKeyboard::long_file_name_gives_up_its_middle() {
    TVCFontEditor& e = *h->editor;
    const QString name =
        QStringLiteral("a_very_long_font_name_") + QString(150, QLatin1Char('x')) + ".fnt";
    write_font(h->temp_path(name), numbered_font(5));
    e.load_font_file(h->temp_path(name));
    h->window->resize(1100, 780);
    QTRY_COMPARE(h->window->width(), 1100);
    auto* label = widget<ElidedLabel>(e, "lbl_loaded_font");
    QVERIFY(label);
    QCOMPARE(label->text(), name);
    const QString shown = label->shown_text();
    QVERIFY2(shown.contains(QChar(0x2026)), qPrintable(shown));
    QVERIFY(shown.startsWith(QStringLiteral("a_very")));
    QVERIFY(shown.endsWith(QStringLiteral(".fnt")));
    QCOMPARE(label->toolTip(), QDir::toNativeSeparators(h->temp_path(name)));
    QWidget* bar = widget(e, "top_info_bar");
    auto* info = widget<QLabel>(e, "lbl_loaded_info");
    QVERIFY(info->isVisible());
    QVERIFY(info->width() >= info->sizeHint().width());
    QVERIFY(info->geometry().right() < bar->width());
}

QTEST_MAIN(TestEditorKeyboard)
#include "test_editor_keyboard.moc"
