// The pixel grid of the window: the four mouse handlers with their cell
// mapping and undo entries, what the grid paints, the glyph refresh that a
// pixel edit triggers, and the selection label.

#include "test_editor_support.h"

#include "model/palettes.h"
#include "model/slot_tables.h"
#include "scroller/scroller_panel.h"
#include "ui/char_table/char_table_panel.h"
#include "ui/pixel_canvas.h"
#include "ui/pixel_editor_panel.h"

#include <QImage>
#include <QLineEdit>

using namespace tvc;
using namespace tvc::testing;

class TestEditorPixelGrid : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void mouse_gestures_data();
    void mouse_gestures();
    void grid_paints_the_selected_glyph();
    void pixel_edit_refreshes_thumbnail_and_scroller();
    void a_long_drag_is_one_step();
    void selection_label_data();
    void selection_label();
};

namespace {

// Steps "L x y" left press, "R x y" right press, "l x y" / "r x y" motion with
// the left / right button held, "u" release of the held button.
void perform(PixelCanvas* canvas, const QString& script) {
    Qt::MouseButton held = Qt::NoButton;
    for (const QString& step : script.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList p = step.trimmed().split(QLatin1Char(' '));
        const QChar kind = p[0].at(0);
        const QPoint pos = p.size() == 3 ? QPoint(p[1].toInt(), p[2].toInt()) : QPoint();
        if (kind == QLatin1Char('L') || kind == QLatin1Char('R')) {
            held = kind == QLatin1Char('L') ? Qt::LeftButton : Qt::RightButton;
            QTest::mousePress(canvas, held, {}, pos);
        } else if (kind == QLatin1Char('l') || kind == QLatin1Char('r')) {
            QTest::mouseMove(canvas, pos);
        } else {
            QTest::mouseRelease(canvas, held, {}, QPoint(1, 1));
            held = Qt::NoButton;
        }
    }
}

// "c,r c,r ..." to a glyph.
Glyph cells(const QString& list) {
    Glyph g{};
    for (const QString& cell : list.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        set_glyph_pixel(g, cell.section(QLatin1Char(','), 0, 0).toInt(),
                        cell.section(QLatin1Char(','), 1, 1).toInt(), true);
    return g;
}

QColor cell_colour(const QImage& grid, int c, int r) {
    return grid.pixelColor(c * PixelCanvas::CELL + 17, r * PixelCanvas::CELL + 17);
}

} // namespace

void TestEditorPixelGrid::mouse_gestures_data() {
    QTest::addColumn<QString>("before"); // lit cells of slot 33 at the start
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("entries"); // undo entries recorded

    QTest::newRow("left press lights an unlit cell") << ""
                                                     << "L 10 10; u"
                                                     << "0,0" << 1;
    QTest::newRow("left press clears a lit cell") << "0,0"
                                                  << "L 10 10; u"
                                                  << "" << 1;
    QTest::newRow("left drag lights every reported cell, the pressed one included")
        << "0,0"
        << "L 10 10; l 12 12; l 50 10; l 85 10; u"
        << "0,0 1,0 2,0" << 1;
    QTest::newRow("motion within one cell adds no step") << ""
                                                         << "L 10 10; l 11 11; l 12 12; u"
                                                         << "0,0" << 1;
    QTest::newRow("right press clears") << "3,3"
                                        << "R 110 110; u"
                                        << "" << 1;
    QTest::newRow("right press on an unlit cell still records") << ""
                                                                << "R 10 10; u"
                                                                << "" << 1;
    QTest::newRow("right drag clears every reported cell") << "0,0 1,0 2,0 3,0"
                                                           << "R 10 10; r 50 10; r 85 10; u"
                                                           << "3,0" << 1;
    QTest::newRow("x = 279 and y = 279 hit the last cell") << ""
                                                           << "L 279 279; u"
                                                           << "7,7" << 1;
    QTest::newRow("x = 280 is outside") << ""
                                        << "L 280 10; u"
                                        << "" << 0;
    QTest::newRow("y = 280 is outside") << ""
                                        << "R 10 280; u"
                                        << "" << 0;
    QTest::newRow("a drag that leaves the grid is ignored there and resumes on return")
        << ""
        << "L 100 10; l -1 10; l 10 -1; l 300 10; l 10 10; u"
        << "0,0 2,0" << 1;
    QTest::newRow("two quick presses toggle twice") << ""
                                                    << "L 10 10; u; L 10 10; u"
                                                    << "" << 2;
}

void TestEditorPixelGrid::mouse_gestures() {
    QFETCH(QString, before);
    QFETCH(QString, script);
    QFETCH(QString, after);
    QFETCH(int, entries);

    EditorHarness h;
    FontData font{};
    set_glyph_at(font, 33, cells(before));
    write_font(h.exe_font("TVC_Original_hun.fnt"), font);
    TVCFontEditor& e = h.start();
    PixelCanvas* canvas = widget<PixelCanvas>(e, "pixel_canvas");

    perform(canvas, script);

    QCOMPARE(e.model().glyph(33), cells(after));
    QCOMPARE(static_cast<int>(e.model().undo_stack().size()), entries);
    QCOMPARE(canvas->shown_glyph(), cells(after));
    for (int s = 0; s < GLYPH_COUNT; ++s)
        if (s != 33)
            QCOMPARE(e.model().glyph(s), glyph_at(font, s));
    // Each entry takes back one stroke: undoing all of them restores the glyph.
    for (int i = 0; i < entries; ++i)
        click(e, "btn_undo");
    QCOMPARE(e.model().glyph(33), cells(before));
}

void TestEditorPixelGrid::grid_paints_the_selected_glyph() {
    EditorHarness h;
    FontData font{};
    set_glyph_at(font, 33, cells("0,0 7,0 3,4"));
    write_font(h.exe_font("TVC_Original_hun.fnt"), font);
    TVCFontEditor& e = h.start();
    const QImage grid = widget<PixelCanvas>(e, "pixel_canvas")->grab().toImage();

    QCOMPARE(grid.size(), QSize(280, 280));
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c)
            QCOMPARE(cell_colour(grid, c, r), glyph_pixel(glyph_at(font, 33), c, r)
                                                  ? QColor(0xff, 0xff, 0xff)
                                                  : QColor(0x12, 0x12, 0x14));
    QCOMPARE(grid.pixelColor(35, 17), QColor(0x2a, 0x2a, 0x2e)); // the line between cells
    QCOMPARE(widget<QWidget>(e, "pixel_canvas_border")->grab().toImage().pixelColor(0, 0),
             QColor(0x44, 0x44, 0x48));
}

// A pixel edit is a glyph refresh: grid, that slot's thumbnail and one
// scroller frame, also while the scroller stands still.
void TestEditorPixelGrid::pixel_edit_refreshes_thumbnail_and_scroller() {
    EditorHarness h;
    TVCFontEditor& e = h.start();
    widget<QLineEdit>(e, "txt_scroller_input")->setText(QStringLiteral("A"));
    scroller(e)->on_scroll_text_change();
    const QImage thumbnail_before = char_table(e)->thumbnails().at(33);
    const QImage frame_before = scroller(e)->scroller_photo();
    const QString status_before = widget<QLabel>(e, "lbl_status")->text();

    QTest::mousePress(widget<PixelCanvas>(e, "pixel_canvas"), Qt::LeftButton, {}, QPoint(10, 10));

    const QImage thumbnail = char_table(e)->thumbnails().at(33);
    QVERIFY(thumbnail != thumbnail_before);
    QCOMPARE(thumbnail.pixelColor(0, 0), QColor(230, 230, 0)); // palette colour 2
    QVERIFY(scroller(e)->scroller_photo() != frame_before);
    QCOMPARE(scroller(e)->scroller_photo().pixelColor(2, 2), QColor(0, 200, 0)); // ink 1
    QCOMPARE(widget<QLabel>(e, "lbl_status")->text(),
             status_before); // a pixel edit writes no message
}

// However many motion reports a drag sends, it is one step of the history,
// so that earlier work stays within reach; undo and redo take the whole
// stroke back and put it back, the redo naming what it did again.
void TestEditorPixelGrid::a_long_drag_is_one_step() {
    EditorHarness h;
    TVCFontEditor& e = h.start();
    e.select_character(40);
    click(e, "btn_invert");
    e.select_character(33);
    PixelCanvas* canvas = widget<PixelCanvas>(e, "pixel_canvas");
    QTest::mousePress(canvas, Qt::LeftButton, {}, QPoint(5, 5));
    for (int i = 0; i < 60; ++i)
        QTest::mouseMove(canvas, QPoint(5 + (i % 2), 5 + 35 * (i % 8)));
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, QPoint(5, 5));
    const Glyph drawn = e.model().glyph(33);
    QCOMPARE(drawn, cells("0,0 0,1 0,2 0,3 0,4 0,5 0,6 0,7"));
    QCOMPARE(e.model().undo_stack().size(), std::size_t{2});

    click(e, "btn_undo");
    QCOMPARE(e.model().glyph(33), Glyph{});
    QCOMPARE(canvas->shown_glyph(), Glyph{});
    QTest::keyClick(h.window.get(), Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(e.model().glyph(33), drawn);
    QCOMPARE(canvas->shown_glyph(), drawn);
    QCOMPARE(h.status(),
             QStringLiteral("Újra (Redo) végrehajtva: Karakter [33] pixelei átrajzolva."));
    click(e, "btn_undo");
    click(e, "btn_undo"); // the invert of slot 40, recorded before the stroke
    QCOMPARE(e.model().glyph(40), Glyph{});
    QCOMPARE(e.model().selected_char_idx(), 40);
    click(e, "btn_redo");
    click(e, "btn_redo");
    QCOMPARE(e.model().glyph(33), drawn);
    // A new stroke empties the redo list.
    click(e, "btn_undo");
    QTest::mousePress(canvas, Qt::RightButton, {}, QPoint(5, 5));
    QTest::mouseRelease(canvas, Qt::RightButton, {}, QPoint(5, 5));
    click(e, "btn_redo");
    QCOMPARE(h.status(), QStringLiteral("Nincs több újra végrehajtható művelet."));
}

void TestEditorPixelGrid::selection_label_data() {
    QTest::addColumn<int>("slot");
    QTest::addColumn<QString>("label");
    QTest::newRow("capital A") << 33 << "Kiválasztva: Slot [33] / ASCII [65] 'A'";
    QTest::newRow("space") << 0 << "Kiválasztva: Slot [0] / ASCII [32] ' '";
    QTest::newRow("accented letter") << 96 << "Kiválasztva: Slot [96] 'á' (Kis á)";
    QTest::newRow("last slot")
        << 127
        << QString("Kiválasztva: Slot [127] '%1' (%2)").arg(SLOT_NAMES[127], hun_description(127));
}

// The label follows every selection, and the grid shows the selected glyph.
void TestEditorPixelGrid::selection_label() {
    QFETCH(int, slot);
    QFETCH(QString, label);
    EditorHarness h;
    write_font(h.exe_font("TVC_Original_hun.fnt"), numbered_font());
    TVCFontEditor& e = h.start();
    e.select_character(slot);
    QCOMPARE(widget<QLabel>(e, "lbl_selected_char")->text(), label);
    QCOMPARE(widget<PixelCanvas>(e, "pixel_canvas")->shown_glyph(),
             glyph_at(numbered_font(), slot));
    e.select_character(128); // ignored
    e.select_character(-1);
    QCOMPARE(e.model().selected_char_idx(), slot);
}

QTEST_MAIN(TestEditorPixelGrid)
#include "test_editor_pixel_grid.moc"
