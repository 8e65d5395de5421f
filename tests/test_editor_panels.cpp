// The panels working together through the real window: the scroller's
// start/stop button reports in the window's status line and its timer moves
// the text only while running, and a drag in the character table swaps two
// glyphs through the model and the one redraw path.

#include "test_editor_support.h"

#include "scroller/scroller_panel.h"
#include "ui/char_table/char_table_panel.h"
#include "ui/pixel_canvas.h"
#include "ui/pixel_editor_panel.h"

#include <QAbstractButton>
#include <QFontDatabase>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>

using namespace tvc;
using namespace tvc::testing;

class TestEditorPanels : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void scroller_starts_and_stops_through_the_window();
    void drag_in_the_table_swaps_two_glyphs();
    void button_pictographs_show_in_colour();
};

namespace {

QColor button_background(QPushButton* b) {
    return b->grab().toImage().pixelColor(4, b->height() / 2);
}

} // namespace

void TestEditorPanels::scroller_starts_and_stops_through_the_window() {
    EditorHarness h;
    TVCFontEditor& e = h.start();
    h.show();
    QPushButton* button = e.scroller->btn_pause;
    QTest::qWait(100); // the timer ticks from start-up on, but stopped it only re-arms
    QCOMPARE(e.scroller->scroll_x(), std::int64_t{0});
    QCOMPARE(button_background(button), QColor(0x2a, 0x5a, 0x2a));

    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(button->text(), QStringLiteral("⏸ Megállítás"));
    QCOMPARE(button_background(button), QColor(0x7a, 0x3a, 0x2a));
    QCOMPARE(h.status(), QStringLiteral("Futószöveg elindítva."));
    QTRY_VERIFY(e.scroller->scroll_x() >= 4);

    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(button->text(), QStringLiteral("▶ Indítás"));
    QCOMPARE(button_background(button), QColor(0x2a, 0x5a, 0x2a));
    QCOMPARE(h.status(), QStringLiteral("Futószöveg megállítva."));
    const std::int64_t stopped_at = e.scroller->scroll_x();
    QTest::qWait(100);
    QCOMPARE(e.scroller->scroll_x(), stopped_at);
}

void TestEditorPanels::drag_in_the_table_swaps_two_glyphs() {
    EditorHarness h;
    write_font(h.exe_font("TVC_Original_hun.fnt"), numbered_font());
    TVCFontEditor& e = h.start();
    h.show();
    QAbstractButton* source = e.char_table->char_buttons.at(33);
    QAbstractButton* target = e.char_table->char_buttons.at(40);
    const QPoint over_target = source->mapFromGlobal(target->mapToGlobal(target->rect().center()));
    e.scroller->txt_scroller_input->setText(QStringLiteral("AH"));
    e.scroller->on_scroll_text_change();
    const QImage frame_ah = e.scroller->scroller_photo();

    QTest::mousePress(source, Qt::LeftButton, {}, source->rect().center());
    QTest::mouseMove(source, source->rect().center() + QPoint(10, 0));
    QTest::mouseMove(source, over_target);
    QCOMPARE(h.status(), QStringLiteral("HÚZÁS: 'A' (Slot 33) ➔ 'H' (Slot 40) "
                                        "[Engedd el a megcseréléshez]"));
    QTest::mouseRelease(source, Qt::LeftButton, {}, over_target);

    QCOMPARE(e.model.glyph(33), glyph_at(numbered_font(), 40));
    QCOMPARE(e.model.glyph(40), glyph_at(numbered_font(), 33));
    QCOMPARE(e.model.undo_stack().size(), std::size_t{1});
    QCOMPARE(e.model.selected_char_idx(), 40);
    QCOMPARE(e.left_frame->lbl_selected_char->text(),
             QStringLiteral("Kiválasztva: Slot [40] / ASCII [72] 'H'"));
    QCOMPARE(e.left_frame->pixel_canvas->shown_glyph(), glyph_at(numbered_font(), 33));
    QCOMPARE(h.status(), QStringLiteral("Karakterek megcserélve: Slot [33] 'A' ⇄ Slot [40] 'H'"));
    QVERIFY(e.scroller->scroller_photo() != frame_ah);

    // The undo brings both back and keeps the selection on the drop target.
    e.apply(e.model.undo_edit());
    QCOMPARE(e.model.font_data(), numbered_font());
    QCOMPARE(e.model.selected_char_idx(), 40);
    QCOMPARE(e.scroller->scroller_photo(), frame_ah);
}

// The undo button is dark red with white text; its arrow, drawn by the colour
// emoji typeface, is the only blue on it.
void TestEditorPanels::button_pictographs_show_in_colour() {
    if (!QFontDatabase::families().contains(QStringLiteral("Noto Color Emoji")))
        QSKIP("no colour emoji typeface installed");
    EditorHarness h;
    TVCFontEditor& e = h.start();
    h.show();
    QPushButton* undo = e.left_frame->btn_undo;
    QCOMPARE(undo->text(), QStringLiteral("↩ Undo"));
    const QImage image = undo->grab().toImage();
    int blue = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.blue() > c.red() + 30 && c.blue() > c.green())
                ++blue;
        }
    QVERIFY2(blue > 4, qPrintable(QString::number(blue)));
    QVERIFY(undo->width() >= undo->sizeHint().width());
}

QTEST_MAIN(TestEditorPanels)
#include "test_editor_panels.moc"
