// The window measured on its grabbed pixels, and driven from the keyboard:
// the grid's outline, the inner margins of the labelled frames, the minimum
// size, the button widths, the text cursor's colour, where the focus goes and
// how it shows, the scroll text on changes without a key release, and the
// arrow keys in the character table.

#include "test_editor_support.h"

#include "scroller/scroller_panel.h"
#include "ui/pixel_canvas.h"
#include "ui/pixel_editor_panel.h"
#include "widgets/pictographs.h"
#include "widgets/symbol_button.h"
#include "widgets/text_field.h"
#include "widgets/ui_style.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QTest>

#include <algorithm>
#include <memory>

using namespace tvc;
using namespace tvc::testing;

namespace {

const QColor OUTLINE(0x2a, 0x2a, 0x2e);
const QColor RING(0x44, 0x44, 0x48);

// The edges of the room inside a labelled frame's border line, found on its
// pixels: the first pixel of the frame's background in from each side.
struct Inside {
    int left = -1, right = -1, bottom = -1;
};

Inside inside_border(QWidget* box, const QColor& background) {
    const QImage image = box->grab().toImage();
    const int mid = image.height() / 2;
    Inside in;
    for (int x = 0; x < image.width() && in.left < 0; ++x)
        if (image.pixelColor(x, mid) == background)
            in.left = x;
    for (int x = image.width() - 1; x >= 0 && in.right < 0; --x)
        if (image.pixelColor(x, mid) == background)
            in.right = x;
    for (int y = image.height() - 1; y >= 0 && in.bottom < 0; --y)
        if (image.pixelColor(in.left, y) == background)
            in.bottom = y;
    return in;
}

QRect rect_in(QWidget* w, QWidget* ancestor) {
    return {w->mapTo(ancestor, QPoint(0, 0)), w->size()};
}

PixelCanvas* canvas_of(TVCFontEditor& e) {
    return widget(e, "pixel_canvas_border")->findChild<PixelCanvas*>();
}

// The character table's button of a slot, by its place in the grid.
QAbstractButton* table_button(TVCFontEditor& e, int slot) {
    auto* grid = qobject_cast<QGridLayout*>(widget(e, "char_grid_frame")->layout());
    QLayoutItem* item = grid ? grid->itemAtPosition(slot / 12, slot % 12) : nullptr;
    return item ? qobject_cast<QAbstractButton*>(item->widget()) : nullptr;
}

} // namespace

class TestEditorWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void grid_outline_inside_the_canvas();
    void frame_inner_margins_data();
    void frame_inner_margins();
    void grid_whole_at_every_size_data();
    void grid_whole_at_every_size();
    void alignment_row_shared_equally();
    void button_widths_in_characters();
    void text_cursor_is_white();
    void clicks_leave_a_visible_focus();
    void table_focus_is_marked();
    void scroll_text_renders_without_key_release();
    void arrow_keys_move_the_selection_data();
    void arrow_keys_move_the_selection();
    void arrow_keys_in_the_text_field_stay_there();
    void popups_are_dark();
};

// Every cell has its 1-pixel outline, column 7's right and row 7's bottom
// edge included, inside the 280-pixel canvas.
void TestEditorWindow::grid_outline_inside_the_canvas() {
    EditorHarness h;
    TVCFontEditor& e = h.start();
    h.show();
    QWidget* canvas = canvas_of(e);
    QVERIFY(canvas);
    const QImage image = canvas->grab().toImage();
    QCOMPARE(image.size(), QSize(280, 280));
    for (int along : {0, 17, 140, 262, 279}) {
        for (int edge : {0, 34, 35, 244, 245, 279}) {
            QCOMPARE(image.pixelColor(edge, along), OUTLINE);
            QCOMPARE(image.pixelColor(along, edge), OUTLINE);
        }
    }
    // Inside the last cell, the empty font's unlit colour.
    QCOMPARE(image.pixelColor(262, 262), QColor(0x12, 0x12, 0x14));
    QCOMPARE(image.pixelColor(278, 278), QColor(0x12, 0x12, 0x14));
}

void TestEditorWindow::frame_inner_margins_data() {
    QTest::addColumn<QString>("frame");
    QTest::addColumn<QString>("background");
    QTest::addColumn<QStringList>("inner"); // the widgets that touch the room's edges
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("right");
    QTest::addColumn<int>("bottom"); // -1: the contents do not reach the bottom
    QTest::newRow("pixel editor") << "left_frame"
                                  << "#222224" << QStringList{"lbl_selected_char"} << 10 << 10
                                  << -1;
    QTest::newRow("character table: 6 and 4, and 2 around the grid area")
        << "char_table_panel"
        << "#222224" << QStringList{"char_grid_frame"} << 6 + 2 << 6 + 2 << 4 + 2;
    QTest::newRow("scroller: 8 and 4, and 2 below the control row")
        << "scroller_panel"
        << "#222224"
        << QStringList{"scroll_canvas", "btn_pause", "cmb_palette", "txt_scroller_input"} << 8 << 8
        << 4 + 2;
    QTest::newRow("alignment box: 4 and 3, and 1 around each row")
        << "align_box"
        << "#1c1c20" << QStringList{"align_row1", "align_row2"} << 4 << 4 << 3 + 1;
}

// The inner margins counted from the inside of the frame's border line.
void TestEditorWindow::frame_inner_margins() {
    QFETCH(QString, frame);
    QFETCH(QString, background);
    QFETCH(QStringList, inner);
    QFETCH(int, left);
    QFETCH(int, right);
    QFETCH(int, bottom);
    EditorHarness h;
    TVCFontEditor& e = h.start();
    h.show();
    auto* box = e.window()->findChild<QGroupBox*>(frame);
    QVERIFY(box);
    const Inside in = inside_border(box, QColor(background));
    QVERIFY(in.left > 0 && in.right > in.left && in.bottom > 0);
    int lefts = box->width(), rights = 0, bottoms = 0;
    for (const QString& name : inner) {
        QWidget* w = box->findChild<QWidget*>(name);
        QVERIFY2(w, qPrintable(name));
        const QRect r = rect_in(w, box);
        lefts = std::min(lefts, r.left());
        rights = std::max(rights, r.right());
        bottoms = std::max(bottoms, r.bottom());
    }
    QCOMPARE(lefts - in.left, left);
    QCOMPARE(in.right - rights, right);
    if (bottom >= 0)
        QCOMPARE(in.bottom - bottoms, bottom);
}

void TestEditorWindow::grid_whole_at_every_size_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("initial size") << QSize(1240, 880);
    QTest::newRow("minimum size") << QSize(1100, 780);
}

// The grid's highlight ring keeps all its 284 x 284 pixels, and the foot of
// the pixel editor and the status line stay inside the window.
void TestEditorWindow::grid_whole_at_every_size() {
    QFETCH(QSize, size);
    EditorHarness h;
    TVCFontEditor& e = h.start();
    h.window->resize(size);
    h.show();
    QTRY_COMPARE(h.window->size(), size);
    QWidget* ring = widget(e, "pixel_canvas_border");
    QCOMPARE(ring->size(), QSize(284, 284));
    const QImage image = ring->grab().toImage();
    for (int y : {0, 1, 282, 283})
        for (int x : {0, 100, 283})
            QCOMPARE(image.pixelColor(x, y), RING);
    QWidget* hint = widget(e, "lbl_hint");
    QWidget* panel = widget(e, "left_frame");
    QVERIFY(rect_in(hint, panel).bottom() < panel->height() - 2);
    QVERIFY(rect_in(widget(e, "lbl_status"), h.window.get()).bottom() < size.height());
}

// The two buttons of the first row take one half of the row each.
void TestEditorWindow::alignment_row_shared_equally() {
    EditorHarness h;
    TVCFontEditor& e = h.start();
    h.show();
    auto* lower = widget<QPushButton>(e, "btn_align_lower");
    auto* upper = widget<QPushButton>(e, "btn_align_upper");
    auto* row = widget(e, "align_row1");
    QVERIFY(lower && upper && row);
    QVERIFY2(std::abs(lower->width() - upper->width()) <= 1,
             qPrintable(QStringLiteral("%1 and %2").arg(lower->width()).arg(upper->width())));
    // 1 pixel of space on each side of each button.
    QCOMPARE(lower->x(), 1);
    QCOMPARE(upper->x() - (lower->x() + lower->width()), 2);
    QCOMPARE(row->width() - (upper->x() + upper->width()), 1);
    for (QPushButton* b : {lower, upper})
        QVERIFY(b->width() >= b->sizeHint().width());
}

// A button is exactly its width in characters where its text fits, and as
// wide as its text, never clipped, where it does not.
void TestEditorWindow::button_widths_in_characters() {
    const std::pair<const char*, int> widths[] = {
        {"btn_undo", 6},  {"btn_invert", 6},      {"btn_copy", 6},   {"btn_paste", 7},
        {"btn_clear", 6}, {"btn_mirror_h", 8},    {"btn_up", 9},     {"btn_mirror_v", 8},
        {"btn_left", 8},  {"btn_center", 9},      {"btn_right", 8},  {"btn_align_bottom", 8},
        {"btn_down", 9},  {"btn_base_letter", 8}, {"btn_pause", 10},
    };
    EditorHarness h;
    TVCFontEditor& e = h.start();
    h.show();
    for (bool running : {false, true}) {
        if (running) {
            scroller(e)->toggle_scroller();
            QTest::qWait(0);
        }
        for (const auto& [name, chars] : widths) {
            auto* b = e.window()->findChild<SymbolButton*>(QLatin1String(name));
            QVERIFY2(b, name);
            QTRY_COMPARE(b->width(), b->sizeHint().width());
            QStyleOptionButton option;
            option.initFrom(b);
            option.text = b->text();
            const int room =
                b->style()->subElementRect(QStyle::SE_PushButtonContents, &option, b).width();
            const int text = PictographText(b->text(), b->font(), b).size().width();
            const int part = width_in_chars(b->font(), chars);
            QVERIFY2(room == std::max(part, text),
                     qPrintable(QStringLiteral("%1: room %2, text %3, %4 characters %5")
                                    .arg(b->text())
                                    .arg(room)
                                    .arg(text)
                                    .arg(chars)
                                    .arg(part)));
        }
    }
}

// The insertion cursor is drawn in #ffffff on the field's #0e0e10, not the
// inverted #f1f1ef.
void TestEditorWindow::text_cursor_is_white() {
    EditorHarness h;
    TVCFontEditor& e = h.start();
    h.show();
    auto* field = widget<TextField>(e, "txt_scroller_input");
    QVERIFY(field);
    field->setFocus();
    QTRY_VERIFY(field->hasFocus());
    field->setCursorPosition(3);
    QVERIFY(field->insertion_cursor_shown());
    const QRect cursor = field->insertion_cursor_rect();
    const QImage image = field->grab().toImage();
    int white = 0;
    for (int y = cursor.top(); y <= cursor.bottom(); ++y)
        if (image.pixelColor(cursor.left(), y) == QColor(0xff, 0xff, 0xff))
            ++white;
    QVERIFY2(white >= cursor.height() - 1, qPrintable(QString::number(white)));
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            QVERIFY(image.pixelColor(x, y) != QColor(0xf1, 0xf1, 0xef));

    // Away from the field, no cursor is drawn.
    field->clearFocus();
    QTRY_VERIFY(!field->hasFocus());
    const QImage unfocused = field->grab().toImage();
    QVERIFY(unfocused.pixelColor(cursor.left(), cursor.center().y()) != QColor(0xff, 0xff, 0xff));
}

// A click on a panel button gives it the keyboard focus, which its frame
// shows, so that a Space pressed next visibly presses that button; a click on
// the grid or the table then takes the focus on, and the frame goes.
void TestEditorWindow::clicks_leave_a_visible_focus() {
    EditorHarness h;
    TVCFontEditor& e = h.start();
    h.show();
    auto* invert = widget<QPushButton>(e, "btn_invert");
    const auto frame_pixel = [&] {
        return invert->grab().toImage().pixelColor(0, invert->height() / 2);
    };
    const QColor resting = frame_pixel();
    QTest::mouseClick(invert, Qt::LeftButton);
    QTRY_COMPARE(QApplication::focusWidget(), invert);
    QCOMPARE(frame_pixel(), QColor(0x00, 0xd4, 0xff));
    QTest::mouseClick(canvas_of(e), Qt::LeftButton, {}, QPoint(10, 10));
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(canvas_of(e)));
    QCOMPARE(frame_pixel(), resting);
}

// With the focus in the table, the selected button carries a white outline.
void TestEditorWindow::table_focus_is_marked() {
    EditorHarness h;
    TVCFontEditor& e = h.start();
    h.show();
    QAbstractButton* selected = table_button(e, 33);
    QWidget* field = widget(e, "txt_scroller_input");
    QWidget* table = widget(e, "char_grid_frame");
    const auto edge = [&] {
        return selected->grab().toImage().pixelColor(0, selected->height() / 2);
    };
    field->setFocus();
    QTRY_VERIFY(field->hasFocus());
    QCOMPARE(edge(), QColor(0x00, 0x55, 0x77));
    QTest::mousePress(selected, Qt::LeftButton, {}, selected->rect().center());
    QTest::mouseRelease(selected, Qt::LeftButton, {}, selected->rect().center());
    QTRY_VERIFY(table->hasFocus());
    QCOMPARE(edge(), QColor(0xff, 0xff, 0xff));
    field->setFocus();
    QTRY_COMPARE(edge(), QColor(0x00, 0x55, 0x77));
}

// Deleting the text as the context menu does, or pasting with the middle
// button, changes the text without a key release: the preview follows.
void TestEditorWindow::scroll_text_renders_without_key_release() {
    EditorHarness h;
    TVCFontEditor& e = h.start();
    write_font(h.exe_font(QStringLiteral("numbered.fnt")), numbered_font());
    e.load_font_file(h.exe_font(QStringLiteral("numbered.fnt")));
    auto* field = widget<QLineEdit>(e, "txt_scroller_input");
    ScrollerPanel* scroller = tvc::testing::scroller(e);
    const QImage with_default = scroller->scroller_photo();

    field->selectAll();
    field->del();
    QCOMPARE(scroller->scroll_text(), QString());
    const QImage emptied = scroller->scroller_photo();
    QVERIFY(emptied != with_default);

    field->insert(QStringLiteral("^2AB"));
    QCOMPARE(scroller->scroll_text(), QStringLiteral("^2AB"));
    QVERIFY(scroller->scroller_photo() != emptied);
}

void TestEditorWindow::arrow_keys_move_the_selection_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("to");
    QTest::newRow("right") << 33 << int(Qt::Key_Right) << 34;
    QTest::newRow("left") << 33 << int(Qt::Key_Left) << 32;
    QTest::newRow("up a row") << 40 << int(Qt::Key_Up) << 28;
    QTest::newRow("down a row") << 40 << int(Qt::Key_Down) << 52;
    QTest::newRow("right from a row's end to the next row") << 11 << int(Qt::Key_Right) << 12;
    QTest::newRow("left at slot 0 stays") << 0 << int(Qt::Key_Left) << 0;
    QTest::newRow("right at slot 127 stays") << 127 << int(Qt::Key_Right) << 127;
    QTest::newRow("up in the first row stays") << 5 << int(Qt::Key_Up) << 5;
    QTest::newRow("down into the short last row") << 110 << int(Qt::Key_Down) << 122;
    QTest::newRow("down below the short last row stays") << 116 << int(Qt::Key_Down) << 116;
}

// A click gives the table the focus; the arrow keys then select as in a grid,
// the label, the pixel grid and the highlight following.
void TestEditorWindow::arrow_keys_move_the_selection() {
    QFETCH(int, from);
    QFETCH(int, key);
    QFETCH(int, to);
    EditorHarness h;
    TVCFontEditor& e = h.start();
    write_font(h.exe_font(QStringLiteral("numbered.fnt")), numbered_font());
    e.load_font_file(h.exe_font(QStringLiteral("numbered.fnt")));
    h.show();
    QAbstractButton* b = table_button(e, from);
    QWidget* table = widget(e, "char_grid_frame");
    QTest::mousePress(b, Qt::LeftButton, {}, b->rect().center());
    QTest::mouseRelease(b, Qt::LeftButton, {}, b->rect().center());
    QTRY_VERIFY(table->hasFocus());
    const std::size_t undo_entries = e.model().undo_stack().size();

    QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key));
    QCOMPARE(e.model().selected_char_idx(), to);
    QCOMPARE(widget<QLabel>(e, "lbl_selected_char")->text(), selection_label_text(to));
    QCOMPARE(canvas_of(e)->shown_glyph(), glyph_at(numbered_font(), to));
    QCOMPARE(table_button(e, to)->property("look").toString(), QStringLiteral("selected"));
    if (to != from)
        QCOMPARE(table_button(e, from)->property("look").toString(), QStringLiteral("normal"));
    QCOMPARE(e.model().undo_stack().size(), undo_entries);
    QVERIFY(table->hasFocus());
}

// Arrow keys typed in the scroll-text field move its cursor, not the
// selection: the table never takes them from the field.
void TestEditorWindow::arrow_keys_in_the_text_field_stay_there() {
    EditorHarness h;
    TVCFontEditor& e = h.start();
    h.show();
    auto* field = widget<QLineEdit>(e, "txt_scroller_input");
    field->setFocus();
    QTRY_VERIFY(field->hasFocus());
    field->setCursorPosition(5);
    for (Qt::Key key : {Qt::Key_Left, Qt::Key_Up, Qt::Key_Down, Qt::Key_Right, Qt::Key_Right})
        QTest::keyClick(field, key);
    QCOMPARE(e.model().selected_char_idx(), 33);
    QVERIFY(field->hasFocus());
    QVERIFY(field->cursorPosition() != 5);
}

// The palette list and the field's context menu open in the window's dark
// colours.
void TestEditorWindow::popups_are_dark() {
    EditorHarness h;
    TVCFontEditor& e = h.start();
    h.show();
    auto* combo = widget<QComboBox>(e, "cmb_palette");
    combo->showPopup();
    QAbstractItemView* list = combo->view();
    QTRY_VERIFY(list->isVisible());
    const QImage listed = list->viewport()->grab().toImage();
    const QColor list_bg = listed.pixelColor(listed.width() - 2, listed.height() - 2);
    combo->hidePopup();
    QVERIFY2(list_bg.lightness() < 60, qPrintable(list_bg.name()));

    std::unique_ptr<QMenu> menu(
        widget<QLineEdit>(e, "txt_scroller_input")->createStandardContextMenu());
    menu->popup(QPoint(100, 100));
    QTRY_VERIFY(menu->isVisible());
    const QImage shown = menu->grab().toImage();
    const QColor menu_bg = shown.pixelColor(shown.width() / 2, shown.height() - 3);
    menu->hide();
    QVERIFY2(menu_bg.lightness() < 60, qPrintable(menu_bg.name()));
}

QTEST_MAIN(TestEditorWindow)
#include "test_editor_window.moc"
