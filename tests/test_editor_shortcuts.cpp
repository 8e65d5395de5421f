// Ctrl+z, Ctrl+c and Ctrl+v act wherever the focus is in the main window,
// once per press, and leave the key to the focused widget; with Shift, or
// outside the window, they do nothing. The scroller's text field keeps its
// editing keys: while it has the focus they act on its text only.

#include "test_editor_support.h"

#include "scroller/scroller_panel.h"
#include "ui/pixel_editor_panel.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

using namespace tvc;
using namespace tvc::testing;

// Sends key events straight to the focused widget, then reads the model, the status line and the
// system clipboard to see who acted on them. Qt Test runs init() before and cleanup() after each
// test and each data row, so a case starts in a fresh window with slot 33 of numbered_font()
// selected. The tests click buttons to build a known undo history, move the focus with focus(),
// send the key with press() and compare. The size of the undo stack is the main witness, since it
// tells one undo from none or two.
class TestEditorShortcuts : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void undo_acts_once_wherever_the_focus_is_data();
    void undo_acts_once_wherever_the_focus_is();
    void text_field_keeps_its_editing_keys_data();
    void text_field_keeps_its_editing_keys();
    void only_control_with_the_lower_case_letter_data();
    void only_control_with_the_lower_case_letter();
    void auto_repeat_acts_again();
    void control_shift_z_redoes();
    void keys_in_another_window_do_nothing();

private:
    void focus(QWidget* w);
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers, bool auto_repeat = false);

    std::unique_ptr<EditorHarness> h;
};

void TestEditorShortcuts::init() {
    h = std::make_unique<EditorHarness>();
    // The font has to be on disk before start(), which picks and loads the first font while it
    // builds the editor.
    write_font(h->exe_font("TVC_Original_hun.fnt"), numbered_font());
    h->start();
    // A widget gets the keyboard focus only in an active window, so focus() would time out without
    // this.
    h->show();
}

void TestEditorShortcuts::cleanup() {
    h.reset();
}

void TestEditorShortcuts::focus(QWidget* w) {
    w->setFocus(Qt::OtherFocusReason);
    // The focus may change only once the event loop has run, so this polls instead of comparing
    // once. press() asks for the same focusWidget() and needs it settled.
    QTRY_COMPARE(QApplication::focusWidget(), w);
}

// A press and its release, sent where the keyboard would send them: to the
// focused widget.
void TestEditorShortcuts::press(Qt::Key key, Qt::KeyboardModifiers modifiers, bool auto_repeat) {
    // With nothing focused the check fails and returns before an event is sent. sendEvent()
    // delivers at once, so the result can be compared as soon as press() returns; a key that the
    // target ignores travels on to its parents.
    QWidget* target = QApplication::focusWidget();
    QVERIFY(target);
    QKeyEvent down(QEvent::KeyPress, key, modifiers, QString(), auto_repeat);
    QApplication::sendEvent(target, &down);
    QKeyEvent up(QEvent::KeyRelease, key, modifiers, QString(), auto_repeat);
    QApplication::sendEvent(target, &up);
}

void TestEditorShortcuts::undo_acts_once_wherever_the_focus_is_data() {
    QTest::addColumn<QString>("where");
    QTest::newRow("toolbar button, which passes the key on to its parents") << "button";
    QTest::newRow("palette list") << "palette";
}

void TestEditorShortcuts::undo_acts_once_wherever_the_focus_is() {
    QFETCH(QString, where);
    TVCFontEditor& e = *h->editor;
    const Glyph original = e.model().glyph(33);
    // Two edits of slot 33 make two undo steps. One press must leave one of them; a key handled by
    // both the focused widget and a parent would leave none.
    click(e, "btn_invert");
    click(e, "btn_mirror_v");
    // The casts give both branches one type, as a QPushButton* and a QComboBox* do not convert to
    // each other.
    focus(where == "button" ? static_cast<QWidget*>(widget<QPushButton>(e, "btn_invert"))
                            : static_cast<QWidget*>(widget<QComboBox>(e, "cmb_palette")));

    press(Qt::Key_Z, Qt::ControlModifier);

    QCOMPARE(e.model().undo_stack().size(), std::size_t{1});
    QCOMPARE(h->status(), QStringLiteral("Visszavonás (Undo) sikeresen végrehajtva."));
    press(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(e.model().glyph(33), original);
}

void TestEditorShortcuts::text_field_keeps_its_editing_keys_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");      // the field's text afterwards
    QTest::addColumn<QString>("clipboard"); // the system clipboard afterwards
    // The field holds "AB" with "B" selected, the "B" typed; the clipboard
    // holds "XY".
    QTest::newRow("Ctrl+Z undoes the typing") << int(Qt::Key_Z) << "A"
                                              << "XY";
    QTest::newRow("Ctrl+C copies the selection") << int(Qt::Key_C) << "AB"
                                                 << "B";
    QTest::newRow("Ctrl+V pastes over the selection") << int(Qt::Key_V) << "AXY"
                                                      << "XY";
    QTest::newRow("Ctrl+X cuts the selection") << int(Qt::Key_X) << "A"
                                               << "B";
}

// The glyph, its clipboard, the undo history and the status line stay as
// they were: the keys belong to the text.
void TestEditorShortcuts::text_field_keeps_its_editing_keys() {
    QFETCH(int, key);
    QFETCH(QString, text);
    QFETCH(QString, clipboard);
    TVCFontEditor& e = *h->editor;
    // Sets a trap for each key: slot 33 is on the glyph clipboard and slot 34 is inverted with one
    // undo step. A leaked Ctrl+Z would empty the stack, Ctrl+C would replace the copied glyph, and
    // Ctrl+V would paste slot 33 over 34.
    click(e, "btn_copy");
    e.select_character(34);
    click(e, "btn_invert");
    const FontData font = e.model().font_data();
    const QString status = widget<QLabel>(e, "lbl_status")->text();
    QLineEdit* field = widget<QLineEdit>(e, "txt_scroller_input");
    // setText() clears the field's own undo history, so the "B" sent as a key event below is the
    // only typing that Ctrl+Z can take back, which leaves "A".
    field->setText(QStringLiteral("A"));
    field->end(false);
    focus(field);
    QKeyEvent typed(QEvent::KeyPress, Qt::Key_B, Qt::NoModifier, QStringLiteral("B"));
    QApplication::sendEvent(field, &typed);
    // Position 1, length 1 selects just the "B", so pasting "XY" over it gives "AXY".
    field->setSelection(1, 1);
    QGuiApplication::clipboard()->setText(QStringLiteral("XY"));

    press(Qt::Key(key), Qt::ControlModifier);

    QCOMPARE(field->text(), text);
    QCOMPARE(scroller(e)->scroll_text(), text);
    QCOMPARE(QGuiApplication::clipboard()->text(), clipboard);
    QCOMPARE(e.model().font_data(), font);
    QCOMPARE(e.model().undo_stack().size(), std::size_t{1});
    // An empty glyph clipboard turns into a blank glyph here and fails the comparison, because the
    // first row of slot 33 is 33, not 0.
    QCOMPARE(e.model().clipboard_glyph().value_or(Glyph{}), glyph_at(numbered_font(), 33));
    QCOMPARE(widget<QLabel>(e, "lbl_status")->text(), status);
}

void TestEditorShortcuts::only_control_with_the_lower_case_letter_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Ctrl+Shift+Y") << int(Qt::Key_Y) << int(Qt::ControlModifier | Qt::ShiftModifier);
    QTest::newRow("Ctrl+Shift+C") << int(Qt::Key_C) << int(Qt::ControlModifier | Qt::ShiftModifier);
    QTest::newRow("Ctrl+Shift+V") << int(Qt::Key_V) << int(Qt::ControlModifier | Qt::ShiftModifier);
    QTest::newRow("Ctrl+Alt+Z") << int(Qt::Key_Z) << int(Qt::ControlModifier | Qt::AltModifier);
    QTest::newRow("plain z") << int(Qt::Key_Z) << int(Qt::NoModifier);
    // Ctrl+X cuts in the text field but has no glyph operation, so with a button focused it must
    // change nothing.
    QTest::newRow("Ctrl+X") << int(Qt::Key_X) << int(Qt::ControlModifier);
}

void TestEditorShortcuts::only_control_with_the_lower_case_letter() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    TVCFontEditor& e = *h->editor;
    click(e, "btn_copy");
    e.select_character(34);
    click(e, "btn_invert");
    const FontData font = e.model().font_data();
    const QString status = widget<QLabel>(e, "lbl_status")->text();
    // The focus is on a button, not on the text field, so no text editing can swallow the key and
    // hide a wrong match.
    focus(widget<QPushButton>(e, "btn_undo"));

    press(Qt::Key(key), Qt::KeyboardModifiers(modifiers));

    QCOMPARE(e.model().font_data(), font);
    QCOMPARE(e.model().undo_stack().size(), std::size_t{1});
    QCOMPARE(e.model().clipboard_glyph().value_or(Glyph{}), glyph_at(numbered_font(), 33));
    QCOMPARE(widget<QLabel>(e, "lbl_status")->text(), status);
}

// Holding the keys down repeats the operation, as a held key does elsewhere.
void TestEditorShortcuts::auto_repeat_acts_again() {
    TVCFontEditor& e = *h->editor;
    // Two inversions cancel out, so the glyph looks the same after no undo and after two. Only the
    // empty stack proves that both the press and its repeat acted.
    click(e, "btn_invert");
    click(e, "btn_invert");
    focus(widget(e, "pixel_canvas"));
    press(Qt::Key_Z, Qt::ControlModifier);
    press(Qt::Key_Z, Qt::ControlModifier, true);
    QVERIFY(e.model().undo_stack().empty());
}

void TestEditorShortcuts::control_shift_z_redoes() {
    TVCFontEditor& e = *h->editor;
    click(e, "btn_invert");
    const Glyph inverted = e.model().glyph(33);
    focus(widget(e, "pixel_canvas"));
    press(Qt::Key_Z, Qt::ControlModifier);
    // Confirms that the undo took place; otherwise the glyph would still be inverted and the redo
    // check below would pass without a redo.
    QCOMPARE(e.model().glyph(33), glyph_at(numbered_font(), 33));
    press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(e.model().glyph(33), inverted);
    QVERIFY2(h->status().startsWith(QStringLiteral("Újra (Redo) végrehajtva")),
             qPrintable(h->status()));
}

void TestEditorShortcuts::keys_in_another_window_do_nothing() {
    TVCFontEditor& e = *h->editor;
    click(e, "btn_invert");
    // Without a parent this line edit is a window of its own, so an ignored key has no way up to
    // the editor's window.
    QLineEdit other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    focus(&other);
    press(Qt::Key_Z, Qt::ControlModifier);
    // The step made by the inversion is still there, so the press did not reach the editor.
    QCOMPARE(e.model().undo_stack().size(), std::size_t{1});
}

QTEST_MAIN(TestEditorShortcuts)
#include "test_editor_shortcuts.moc"
