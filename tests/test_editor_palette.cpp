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

using namespace tvc;
using namespace tvc::testing;

class TestEditorPalette : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void palette_change_recolours_every_view_data();
    void palette_change_recolours_every_view();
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

QTEST_MAIN(TestEditorPalette)
#include "test_editor_palette.moc"
