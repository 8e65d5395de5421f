// The panels working together through the real window: the scroller's
// start/stop button reports in the window's status line and its timer moves
// the text only while running, a drag in the character table swaps two glyphs
// through the model and the one redraw path, an undo of one glyph moves the
// selection to it; and how the three labelled frames and the pixel editor's
// parts are laid out.

#include "test_editor_support.h"

#include "scroller/scroller_panel.h"
#include "ui/char_table/char_table_panel.h"
#include "ui/pixel_canvas.h"
#include "ui/pixel_editor_panel.h"

#include <QAbstractButton>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <vector>

using namespace tvc;
using namespace tvc::testing;

class TestEditorPanels : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void scroller_starts_and_stops_through_the_window();
    void drag_in_the_table_swaps_two_glyphs();
    void one_glyph_undo_selects_its_slot_and_redraws_it();
    void button_pictographs_show_in_colour();
    void labelled_frames_look_alike();
    void titles_whole_at_the_minimum_size();
    void pixel_editor_spacing_data();
    void pixel_editor_spacing();
};

namespace {

QColor button_background(QAbstractButton* b) {
    return b->grab().toImage().pixelColor(2, b->height() / 2);
}

// The columns in which a frame's title is drawn, found by its colour in the
// band of the title's height at the top of the frame.
struct TitleInk {
    int left = -1, right = -1;
};

TitleInk title_ink(QGroupBox* box, const QColor& colour) {
    const QImage image = box->grab().toImage();
    const int band = QFontMetrics(box->font()).height();
    TitleInk ink;
    for (int y = 0; y < band; ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == colour) {
                ink.left = ink.left < 0 ? x : std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
            }
    return ink;
}

struct LabelledFrame {
    QGroupBox* box;
    QColor title_colour;
};

std::vector<LabelledFrame> labelled_frames(TVCFontEditor& e) {
    return {{widget<PixelEditorPanel>(e, "left_frame"), QColor(0x00, 0xff, 0x99)},
            {char_table(e), QColor(0x00, 0xd4, 0xff)},
            {scroller(e), QColor(0xff, 0xb7, 0x00)}};
}

} // namespace

void TestEditorPanels::scroller_starts_and_stops_through_the_window() {
    EditorHarness h;
    TVCFontEditor& e = h.start();
    h.show();
    QPushButton* button = widget<QPushButton>(e, "btn_pause");
    QTest::qWait(100); // the timer ticks from start-up on, but stopped it only re-arms
    QCOMPARE(scroller(e)->scroll_x(), std::int64_t{0});
    QCOMPARE(button_background(button), QColor(0x2a, 0x5a, 0x2a));

    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(button->text(), QStringLiteral("⏸ Megállítás"));
    QTRY_COMPARE(button->width(), button->sizeHint().width()); // the longer text, whole
    QCOMPARE(button_background(button), QColor(0x7a, 0x3a, 0x2a));
    QCOMPARE(h.status(), QStringLiteral("Futószöveg elindítva."));
    QTRY_VERIFY(scroller(e)->scroll_x() >= 4);

    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(button->text(), QStringLiteral("▶ Indítás"));
    QTRY_COMPARE(button->width(), button->sizeHint().width());
    QCOMPARE(button_background(button), QColor(0x2a, 0x5a, 0x2a));
    QCOMPARE(h.status(), QStringLiteral("Futószöveg megállítva."));
    const std::int64_t stopped_at = scroller(e)->scroll_x();
    QTest::qWait(100);
    QCOMPARE(scroller(e)->scroll_x(), stopped_at);
}

void TestEditorPanels::drag_in_the_table_swaps_two_glyphs() {
    EditorHarness h;
    write_font(h.exe_font("TVC_Original_hun.fnt"), numbered_font());
    TVCFontEditor& e = h.start();
    h.show();
    QAbstractButton* source = char_table(e)->buttons().at(33);
    QAbstractButton* target = char_table(e)->buttons().at(40);
    const QPoint over_target = source->mapFromGlobal(target->mapToGlobal(target->rect().center()));
    widget<QLineEdit>(e, "txt_scroller_input")->setText(QStringLiteral("AH"));
    scroller(e)->on_scroll_text_change();
    const QImage frame_ah = scroller(e)->scroller_photo();

    QTest::mousePress(source, Qt::LeftButton, {}, source->rect().center());
    QTest::mouseMove(source, source->rect().center() + QPoint(10, 0));
    QTest::mouseMove(source, over_target);
    QCOMPARE(h.status(), QStringLiteral("HÚZÁS: 'A' (Slot 33) ➔ 'H' (Slot 40) "
                                        "[Engedd el a megcseréléshez]"));
    QTest::mouseRelease(source, Qt::LeftButton, {}, over_target);

    QCOMPARE(e.model().glyph(33), glyph_at(numbered_font(), 40));
    QCOMPARE(e.model().glyph(40), glyph_at(numbered_font(), 33));
    QCOMPARE(e.model().undo_stack().size(), std::size_t{1});
    QCOMPARE(e.model().selected_char_idx(), 40);
    QCOMPARE(widget<QLabel>(e, "lbl_selected_char")->text(),
             QStringLiteral("Kiválasztva: Slot [40] / ASCII [72] 'H'"));
    QCOMPARE(widget<PixelCanvas>(e, "pixel_canvas")->shown_glyph(), glyph_at(numbered_font(), 33));
    QCOMPARE(h.status(), QStringLiteral("Karakterek megcserélve: Slot [33] 'A' ⇄ Slot [40] 'H'"));
    QVERIFY(scroller(e)->scroller_photo() != frame_ah);

    // The undo brings both back and keeps the selection on the drop target.
    click(e, "btn_undo");
    QCOMPARE(e.model().font_data(), numbered_font());
    QCOMPARE(e.model().selected_char_idx(), 40);
    QCOMPARE(scroller(e)->scroller_photo(), frame_ah);
}

// Undoing a one-glyph entry of slot 40 while slot 70 is selected selects 40
// (label, highlight, grid), then redraws its thumbnail and one frame.
void TestEditorPanels::one_glyph_undo_selects_its_slot_and_redraws_it() {
    EditorHarness h;
    write_font(h.exe_font("TVC_Original_hun.fnt"), numbered_font());
    TVCFontEditor& e = h.start();
    h.show();
    widget<QLineEdit>(e, "txt_scroller_input")->setText(QStringLiteral("H"));
    scroller(e)->on_scroll_text_change();
    const QImage frame_before = scroller(e)->scroller_photo();
    const QImage thumbnail_before = char_table(e)->thumbnails().at(40);
    e.select_character(40);
    click(e, "btn_invert");
    e.select_character(70);
    QVERIFY(scroller(e)->scroller_photo() != frame_before);

    QTest::mouseClick(widget<QPushButton>(e, "btn_undo"), Qt::LeftButton);

    QCOMPARE(e.model().selected_char_idx(), 40);
    QCOMPARE(widget<QLabel>(e, "lbl_selected_char")->text(),
             QStringLiteral("Kiválasztva: Slot [40] / ASCII [72] 'H'"));
    QCOMPARE(widget<PixelCanvas>(e, "pixel_canvas")->shown_glyph(), glyph_at(numbered_font(), 40));
    QCOMPARE(button_background(char_table(e)->buttons().at(40)), QColor(0x00, 0x55, 0x77));
    QCOMPARE(button_background(char_table(e)->buttons().at(70)), QColor(0x25, 0x25, 0x28));
    QCOMPARE(char_table(e)->thumbnails().at(40), thumbnail_before);
    QCOMPARE(scroller(e)->scroller_photo(), frame_before);
    QCOMPARE(h.status(), QStringLiteral("Visszavonás (Undo) sikeresen végrehajtva."));
}

// The undo button is dark red with white text; its arrow, the program's
// colour picture, is the only blue on it.
void TestEditorPanels::button_pictographs_show_in_colour() {
    EditorHarness h;
    TVCFontEditor& e = h.start();
    h.show();
    QPushButton* undo = widget<QPushButton>(e, "btn_undo");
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

// The pixel editor, the character table and the scroller are drawn alike:
// the same frame line, and the title the same distance in from the left.
void TestEditorPanels::labelled_frames_look_alike() {
    EditorHarness h;
    TVCFontEditor& e = h.start();
    h.show();
    QList<QColor> lines;
    QList<int> title_starts;
    for (const LabelledFrame& f : labelled_frames(e)) {
        const QImage image = f.box->grab().toImage();
        lines << image.pixelColor(0, image.height() / 2);
        title_starts << title_ink(f.box, f.title_colour).left;
    }
    QCOMPARE(lines, QList<QColor>(3, lines[0]));
    QVERIFY(lines[0] != QColor(0x22, 0x22, 0x24)); // a line, not the background
    QVERIFY(title_starts[0] > 0);
    for (int start : title_starts)
        QVERIFY2(std::abs(start - title_starts[0]) <= 1, qPrintable(QString::number(start)));
}

// At 1100 x 780 every title shows whole, inside its frame: the long title of
// the character table included.
void TestEditorPanels::titles_whole_at_the_minimum_size() {
#ifdef Q_OS_WIN
    // The widths are those of Segoe UI there; a stand-in (under Wine, DejaVu
    // Sans with whole-pixel advances) is wider.
    if (!QFontDatabase::families().contains(QStringLiteral("Segoe UI")))
        QSKIP("the window's widths on Windows are made for Segoe UI, which is missing here");
#endif
    EditorHarness h;
    TVCFontEditor& e = h.start();
    h.window->resize(h.window->minimumSize());
    h.show();
    QTRY_COMPARE(h.window->size(), QSize(1100, 780));
    for (const LabelledFrame& f : labelled_frames(e)) {
        const TitleInk ink = title_ink(f.box, f.title_colour);
        const int text_width =
            QFontMetrics(f.box->font()).horizontalAdvance(f.box->title().trimmed());
        QVERIFY2(ink.right - ink.left + 1 >= text_width - 4,
                 qPrintable(QStringLiteral("%1: %2 of %3 pixels shown")
                                .arg(f.box->objectName())
                                .arg(ink.right - ink.left + 1)
                                .arg(text_width)));
        QVERIFY(ink.right < f.box->width() - 2);
    }
}

void TestEditorPanels::pixel_editor_spacing_data() {
    QTest::addColumn<QString>("upper");
    QTest::addColumn<QString>("lower");
    QTest::addColumn<int>("gap"); // the space below the upper plus that above the lower
    QTest::newRow("label to grid") << "lbl_selected_char"
                                   << "pixel_canvas_border" << 6 + 2;
    QTest::newRow("grid to toolbar") << "pixel_canvas_border"
                                     << "tool_frame1" << 2 + 6;
    QTest::newRow("toolbar to direction pad") << "tool_frame1"
                                              << "dpad_frame" << 2 + 4;
    QTest::newRow("direction pad to alignment box") << "dpad_frame"
                                                    << "align_box" << 4 + 3;
    QTest::newRow("alignment box to hint") << "align_box"
                                           << "lbl_hint" << 2 + 3;
    QTest::newRow("box's inner margin to first row") << "align_box:top"
                                                     << "align_row1" << 3 + 1;
    QTest::newRow("between the rows") << "align_row1"
                                      << "align_row2" << 1 + 1;
    QTest::newRow("second row to box's inner margin") << "align_row2"
                                                      << "align_box:bottom" << 1 + 3;
}

// Vertical gaps between the parts of the pixel editor, in pixels;
// "align_box:top" and ":bottom" are the edges inside the box's border.
void TestEditorPanels::pixel_editor_spacing() {
    QFETCH(QString, upper);
    QFETCH(QString, lower);
    QFETCH(int, gap);
    EditorHarness h;
    TVCFontEditor& e = h.start();
    h.show();
    PixelEditorPanel* p = widget<PixelEditorPanel>(e, "left_frame");
    const auto rect_of = [p](const QString& name) {
        QWidget* box = p->findChild<QWidget*>(QStringLiteral("align_box"));
        const QRect inside(box->mapTo(p, box->contentsRect().topLeft()),
                           box->contentsRect().size());
        if (name == QLatin1String("align_box:top"))
            return QRect(inside.left(), inside.top(), inside.width(), 0);
        if (name == QLatin1String("align_box:bottom"))
            return QRect(inside.left(), inside.bottom() + 1, inside.width(), 0);
        QWidget* w = p->findChild<QWidget*>(name);
        return w ? QRect(w->mapTo(p, QPoint(0, 0)), w->size()) : QRect();
    };
    const QRect a = rect_of(upper);
    const QRect b = rect_of(lower);
    QVERIFY(a.isValid() || a.height() == 0);
    QVERIFY(b.isValid() || b.height() == 0);
    QCOMPARE(b.top() - (a.bottom() + 1), gap);
}

QTEST_MAIN(TestEditorPanels)
#include "test_editor_panels.moc"
