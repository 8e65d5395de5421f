// Choosing a palette in the scroller's list recolours the three views, each
// in its own palette colour, and touches nothing else.

#include "test_editor_support.h"

#include "model/palettes.h"
#include "scroller/scroll_canvas.h"
#include "scroller/scroller_panel.h"
#include "ui/char_table/char_table_panel.h"
#include "ui/pixel_canvas.h"
#include "ui/pixel_editor_panel.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QRegularExpression>

using namespace tvc;
using namespace tvc::testing;

class TestEditorPalette : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void palette_change_recolours_every_view_data();
    void palette_change_recolours_every_view();
    void table_keeps_its_buttons_data();
    void table_keeps_its_buttons();
};

namespace {

QColor colour(Rgb c) {
    return QColor(c.r, c.g, c.b);
}

bool contains(const QImage& image, const QColor& c) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == c)
                return true;
    return false;
}

int lit_pixels(const Glyph& g) {
    int n = 0;
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c)
            n += glyph_pixel(g, c, r) ? 1 : 0;
    return n;
}

// Counts the paint events that reach the widgets it watches.
class PaintCount : public QObject {
public:
    int count = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        count += event->type() == QEvent::Paint;
        return false;
    }
};

} // namespace

void TestEditorPalette::palette_change_recolours_every_view_data() {
    QTest::addColumn<int>("index");
    for (int i = 0; i < static_cast<int>(TVC_PALETTES.size()); ++i)
        QTest::newRow(TVC_PALETTES[static_cast<std::size_t>(i)].name) << i;
}

void TestEditorPalette::palette_change_recolours_every_view() {
    QFETCH(int, index);
    const Palette& p = TVC_PALETTES[static_cast<std::size_t>(index)];
    EditorHarness h;
    // Slot 33 lights the left column of every row: in the scroller, frame
    // column 0 of each "A" is ink and columns 1..7 background.
    FontData font{};
    for (int r = 0; r < 8; ++r)
        font[33 * 8 + static_cast<std::size_t>(r)] = 0x80;
    write_font(h.exe_font("TVC_Original_hun.fnt"), font);
    TVCFontEditor& e = h.start();
    h.show();
    widget<QLineEdit>(e, "txt_scroller_input")->setText(QStringLiteral("A"));
    scroller(e)->on_scroll_text_change();
    click(e, "btn_invert");
    click(e, "btn_invert");
    const FontData before = e.model().font_data();

    // The user picks the entry with the keyboard, from the first one.
    QComboBox* list = widget<QComboBox>(e, "cmb_palette");
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Home);
    for (int i = 0; i < index; ++i)
        QTest::keyClick(list, Qt::Key_Down);
    if (index == 0) // Home on the current entry chooses nothing: choose it again
        Q_EMIT list->activated(0);

    QCOMPARE(e.palette_name(), QString::fromUtf8(p.name));

    const QImage grid = widget<PixelCanvas>(e, "pixel_canvas")->grab().toImage();
    QCOMPARE(grid.pixelColor(17, 17), colour(p.colours[3]));
    QCOMPARE(grid.pixelColor(35 + 17, 17), QColor(0x12, 0x12, 0x14));

    const QImage thumb = char_table(e)->thumbnails().at(33);
    QCOMPARE(thumb.pixelColor(0, 0), colour(p.colours[2]));
    QCOMPARE(thumb.pixelColor(2, 0), QColor(0, 0, 0));
    const QImage button = char_table(e)->buttons().at(33)->grab().toImage();
    QVERIFY(contains(button, colour(p.colours[2])));
    QVERIFY(contains(button, QColor(0, 0, 0)));

    const QImage frame = widget<ScrollCanvas>(e, "scroll_canvas")->grab().toImage();
    QCOMPARE(frame.pixelColor(1 + 2, 1 + 20), colour(p.colours[1]));
    QCOMPARE(frame.pixelColor(1 + 6 * 3, 1 + 20), colour(p.colours[0]));

    // Nothing but the colours changes.
    QCOMPARE(e.model().font_data(), before);
    QCOMPARE(e.model().undo_stack().size(), std::size_t{2});
    QCOMPARE(e.model().selected_char_idx(), 33);
    QCOMPARE(char_table(e)->button_count(), 128);
}

// A palette change and a load rewrite the table on the buttons it already has:
// the same 128 objects, showing the new colours or the new glyphs. The
// buttons cover the table, so the frame behind them is not drawn again.
void TestEditorPalette::table_keeps_its_buttons_data() {
    QTest::addColumn<bool>("load");
    QTest::newRow("palette change") << false;
    QTest::newRow("load") << true;
}

void TestEditorPalette::table_keeps_its_buttons() {
    QFETCH(bool, load);
    EditorHarness h;
    write_font(h.exe_font("TVC_Original_hun.fnt"), numbered_font());
    FontData other{};
    for (int r = 0; r < 8; ++r)
        other[33 * 8 + static_cast<std::size_t>(r)] = 0xff; // "A" a full block
    write_font(h.exe_font("other.fnt"), other);
    TVCFontEditor& e = h.start();
    h.show();
    const QRegularExpression any_slot(QStringLiteral("^char_btn_\\d+$"));
    const QList<QAbstractButton*> before = e.window()->findChildren<QAbstractButton*>(any_slot);
    QCOMPARE(before.size(), 128);
    auto* a = e.window()->findChild<QAbstractButton*>(QStringLiteral("char_btn_33"));
    QVERIFY(a);

    QCoreApplication::processEvents();
    PaintCount frame_paints, button_paints;
    e.window()
        ->findChild<QWidget*>(QStringLiteral("char_grid_frame"))
        ->installEventFilter(&frame_paints);
    a->installEventFilter(&button_paints);

    const Palette& fire = palette_named(QString::fromUtf8("Parázs / Tűz"));
    if (load)
        e.load_font_file(h.exe_font("other.fnt"));
    else
        e.on_palette_change(QString::fromUtf8(fire.name));

    QCOMPARE(e.window()->findChildren<QAbstractButton*>(any_slot), before);
    QCOMPARE(e.window()->findChild<QAbstractButton*>(QStringLiteral("char_btn_33")), a);
    const QColor ink = colour(load ? TVC_PALETTES[0].colours[2] : fire.colours[2]);
    QCoreApplication::processEvents();
    QCOMPARE(button_paints.count, 1);
    QCOMPARE(frame_paints.count, 0);
    const QImage shown = a->grab().toImage();
    int lit = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            lit += shown.pixelColor(x, y) == ink;
    const int glyph_pixels = load ? 64 : lit_pixels(glyph_at(numbered_font(), 33));
    QCOMPARE(lit, 4 * glyph_pixels);
}

QTEST_MAIN(TestEditorPalette)
#include "test_editor_palette.moc"
