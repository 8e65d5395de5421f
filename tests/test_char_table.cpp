// The character table panel driven through real widgets: the build, the
// thumbnails, the selection highlight and the press / drag / drop gesture.
// The test plays the editor's part: a press or a swap moves the selection
// through move_selection_highlight, as the window's select_character does.

#include "model/palettes.h"
#include "model/slot_tables.h"
#include "ui/char_table/char_table_panel.h"

#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

using namespace tvc;

namespace {

// These three are compared with grabbed pixels for exact equality, so they have to match the
// colours the panel paints, down to the last digit.
const QColor NORMAL(0x25, 0x25, 0x28);
const QColor SELECTED(0x00, 0x55, 0x77);
const QColor DROP_TARGET(0xe6, 0x7e, 0x22);

// Must equal the panel's message letter for letter, as it is compared with the status texts.
const QString CANCELLED = QStringLiteral("Húzás megszakítva.");

// Thumbnails are drawn in the palette entry with index 2, so this is the colour the tests look for
// in the images.
Rgb ink_of(const char* palette) {
    return palette_named(QString::fromUtf8(palette)).colours[2];
}

// Every glyph different and lopsided, so that a thumbnail drawn from the wrong
// slot, mirrored or flipped does not match.
FontData fixture_font() {
    // Byte 0 is 1, byte 1 is 38, and byte 8, the first of slot 1, is 296 + 11 + 1 = 308, which the
    // mask brings down to 52.
    FontData f{};
    for (std::size_t i = 0; i < f.size(); ++i)
        f[i] = static_cast<std::uint8_t>((i * 37 + i / 8 * 11 + 1) & 0xff);
    return f;
}

// A thumbnail doubles the glyph in both directions, so the tests expect four times this number of
// ink pixels on a button.
int lit_pixels(const Glyph& g) {
    int n = 0;
    for (int r = 0; r < GLYPH_ROWS; ++r)
        for (int c = 0; c < GLYPH_COLUMNS; ++c)
            n += glyph_pixel(g, c, r) ? 1 : 0;
    return n;
}

// Only exact matches count, so the blended pixels at the edges of smoothed text are normally left
// out.
int pixels_of_colour(const QImage& img, QColor colour) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += img.pixelColor(x, y) == colour ? 1 : 0;
    return n;
}

// Compares a thumbnail with its glyph: 2x2 blocks of ink on pure black.
bool thumbnail_shows(const QImage& img, const Glyph& g, Rgb ink) {
    if (img.size() != QSize(16, 16))
        return false;
    const QColor lit(ink.r, ink.g, ink.b);
    // The division by two maps image pixels 0 and 1 to glyph column 0, 2 and 3 to column 1, and so
    // on. Unlit pixels must be black, so a palette's own background colour would fail here.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            if (img.pixelColor(x, y) != (glyph_pixel(g, x / 2, y / 2) ? lit : QColor(Qt::black)))
                return false;
    return true;
}

// In the widget's own coordinates; in_window turns it into a window position.
QPoint centre(const QWidget* w) {
    return w->rect().center();
}

// The slots whose buttons receive a paint event.
class PaintWatch : public QObject {
public:
    // Holds a reference to the panel, so the panel has to outlive the watch. Qt removes the
    // filters when the watch is destroyed.
    explicit PaintWatch(const CharTablePanel& panel) : panel_(panel) {
        for (QAbstractButton* b : panel.buttons())
            b->installEventFilter(this);
    }
    QList<int> painted;
    // Each slot is listed once, in the order of its first paint. The cast holds because the filter
    // is installed on buttons only. Returning false lets the event go on to the button, which
    // still paints itself.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            if (const auto slot = panel_.slot_of(static_cast<QWidget*>(watched));
                slot && !painted.contains(*slot))
                painted.append(*slot);
        return false;
    }

private:
    const CharTablePanel& panel_;
};

} // namespace

// Qt Test calls init() before and cleanup() after every test and every data row, so each one
// starts with a new window and panel. The tests act through the mouse helpers, while the panel's
// signals fill statuses and swaps and move the selection. They then compare these records, the
// panel's own state and the painted pixels.
class TestCharTable : public QObject {
    Q_OBJECT

    std::unique_ptr<QWidget> host;
    // The label and the panel belong to host, which takes them over through its layout. Both
    // pointers are valid only between init() and cleanup().
    QLabel* outside = nullptr;
    CharTablePanel* panel = nullptr;
    FontData font = fixture_font();
    int selected = SLOT_CAPITAL_A;
    QStringList statuses;
    QList<std::pair<int, int>> swaps;

    // at() checks the range, so a wrong slot number in a test throws instead of reading past the
    // list.
    QAbstractButton* button(int slot) const { return panel->buttons().at(slot); }

    // grab() paints the button at once, so the result does not depend on paint events still in the
    // queue. The pixel next to the corner lies clear of label and thumbnail.
    QColor background(int slot) const { return button(slot)->grab().toImage().pixelColor(1, 1); }

    // Judges by the painted colour and not by drag_hover(), so a highlight left behind on a second
    // button shows up in the list.
    QList<int> drop_targets() const {
        QList<int> lit;
        for (int s = 0; s < panel->button_count(); ++s)
            if (background(s) == DROP_TARGET)
                lit.append(s);
        return lit;
    }

    // Stands in for the editor. It is connected to slot_pressed, also called after a swap, and
    // used directly by the highlight test.
    void select(int slot) {
        panel->move_selection_highlight(slot);
        selected = slot;
    }

    // The pointer goes through the window, so Qt itself delivers motion and
    // release to the pressed button, as it does for a real mouse.
    QPoint in_window(const QWidget* w, QPoint at) const { return w->mapTo(host.get(), at); }
    void press(const QWidget* w, QPoint at, Qt::MouseButton b = Qt::LeftButton) {
        QTest::mousePress(host->windowHandle(), b, {}, in_window(w, at));
    }
    void move(const QWidget* w, QPoint at) {
        QTest::mouseMove(host->windowHandle(), in_window(w, at));
    }
    void release(const QWidget* w, QPoint at, Qt::MouseButton b = Qt::LeftButton) {
        QTest::mouseRelease(host->windowHandle(), b, {}, in_window(w, at));
    }
    void press(int slot) { press(button(slot), centre(button(slot))); }
    void move(int slot) { move(button(slot), centre(button(slot))); }
    void release(int slot) { release(button(slot), centre(button(slot))); }

    // Press on `from`, pass the drag threshold, then move onto `at` in `to`.
    void drag_to(int from, const QWidget* to, QPoint at) {
        // The first move goes 8 pixels to the right, just past the limit of 6 and still on the
        // source button. The drag is therefore already under way when the pointer reaches the
        // target.
        press(from);
        move(button(from), centre(button(from)) + QPoint(8, 0));
        move(to, at);
    }

private Q_SLOTS:
    void init() {
        // The label above the panel gives the drag tests a place in the same window that lies
        // outside the table.
        host = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(host.get());
        outside = new QLabel(QStringLiteral("elsewhere"));
        outside->setFixedHeight(40);
        layout->addWidget(outside);
        panel = new CharTablePanel;
        layout->addWidget(panel);
        selected = SLOT_CAPITAL_A;
        statuses.clear();
        swaps.clear();
        connect(panel, &CharTablePanel::slot_pressed, this, &TestCharTable::select);
        connect(panel, &CharTablePanel::status_message, this,
                [this](const QString& text) { statuses.append(text); });
        // A swap selects the slot it dropped on. The tests only record the pair: font is not
        // changed, so the thumbnails stay as they were.
        connect(panel, &CharTablePanel::swap_requested, this, [this](int a, int b) {
            swaps.append({a, b});
            select(b);
        });
        // The grid is built here with its first font, ink and selection; before this call the
        // panel has no thumbnails.
        panel->update_char_grid(font, ink_of("Alapértelmezett (Zöld, Sárga, Fehér)"), selected);
        host->resize(780, 560);
        host->show();
        // Mouse events go to the native window and paint events need a visible one, so no test may
        // begin before the window is exposed.
        QVERIFY(QTest::qWaitForWindowExposed(host.get()));
    }

    // Deletes the window together with the label and the panel, so nothing of one test can reach
    // the next.
    void cleanup() { host.reset(); }

    void builds_twelve_columns_of_128_buttons() {
        QCOMPARE(panel->button_count(), 128);
        QCOMPARE(panel->thumbnails().size(), std::size_t{128});
        auto* grid = qobject_cast<QGridLayout*>(panel->grid_frame()->layout());
        QVERIFY(grid);
        // 128 buttons in rows of 12 fill ten rows and leave 8 for the eleventh. Slot 127 is in row
        // 10, column 7, and the four cells after it stay empty.
        QCOMPARE(grid->columnCount(), 12);
        QCOMPARE(grid->rowCount(), 11);
        for (int slot = 0; slot < 128; ++slot) {
            QCOMPARE(panel->slot_of(button(slot)), std::optional<int>(slot));
            int row = -1, col = -1, rs = 0, cs = 0;
            grid->getItemPosition(grid->indexOf(button(slot)), &row, &col, &rs, &cs);
            QCOMPARE(row, slot / 12);
            QCOMPARE(col, slot % 12);
        }
        // Equal stretch: the last row's first cell is as big as the first row's.
        QCOMPARE(button(120)->size(), button(0)->size());
        QVERIFY(button(11)->geometry().right() > button(10)->geometry().right());
    }

    // A rebuild keeps the 128 buttons, the same objects, and rewrites what
    // they show: every thumbnail from the new font and ink, and the selection.
    void rebuild_keeps_every_button_data() {
        QTest::addColumn<QString>("palette");
        // XORed into every byte of the font: 0 leaves it as it is, any other value changes every
        // glyph.
        QTest::addColumn<quint8>("salt"); // 0: the font shown so far
        QTest::addColumn<bool>("stray_thumbnail");
        const QString first = QString::fromUtf8("Alapértelmezett (Zöld, Sárga, Fehér)");
        QTest::newRow("palette change") << QString::fromUtf8("Parázs / Tűz") << quint8{0} << false;
        QTest::newRow("load of another font") << first << quint8{0x5a} << false;
        QTest::newRow("the same font and palette again") << first << quint8{0} << false;
        // One thumbnail drawn in another ink must not survive a build of
        // the font it already shows.
        QTest::newRow("after a thumbnail in another ink") << first << quint8{0} << true;
    }

    void rebuild_keeps_every_button() {
        QFETCH(QString, palette);
        QFETCH(quint8, salt);
        QFETCH(bool, stray_thumbnail);
        const std::vector<QAbstractButton*> before = panel->buttons();
        // Slot 40 keeps its glyph and changes only its ink. A rebuild that compared glyphs alone
        // would take the picture for up to date and leave the wrong colour.
        if (stray_thumbnail)
            panel->refresh_single_char_thumbnail(40, glyph_at(font, 40), ink_of("Monokróm Zöld"));
        FontData next = font;
        for (auto& byte : next)
            byte ^= salt;
        const Rgb ink = palette_named(palette).colours[2];

        panel->update_char_grid(next, ink, 90);
        // Compares pointers, so buttons that were deleted and created again would fail even if
        // they looked the same.
        QCOMPARE(panel->buttons(), before);
        // Counts the children of the frame as well, which would reveal old buttons that are no
        // longer in the list.
        QCOMPARE(panel->grid_frame()->findChildren<QAbstractButton*>().size(), 128);
        for (int slot = 0; slot < 128; ++slot)
            QCOMPARE(panel->slot_of(button(slot)), std::optional<int>(slot));
        for (int slot = 0; slot < 128; ++slot)
            QVERIFY2(thumbnail_shows(panel->thumbnails()[slot], glyph_at(next, slot), ink),
                     qPrintable(QString::number(slot)));
        QCoreApplication::processEvents();
        for (int slot : {0, 40, 127})
            QCOMPARE(pixels_of_colour(button(slot)->grab().toImage(), QColor(ink.r, ink.g, ink.b)),
                     4 * lit_pixels(glyph_at(next, slot)));
        // 33 was the selection set by init(), so the rebuild must both light the new slot and
        // clear the old one.
        QCOMPARE(background(90), SELECTED);
        QCOMPARE(background(33), NORMAL);
    }

    // A rebuild repaints the buttons whose picture changed and no other: a
    // palette change all of them, a load those whose glyph differs.
    void rebuild_repaints_what_changed_data() {
        QTest::addColumn<QString>("palette");
        QTest::addColumn<QList<int>>("changed_glyphs");
        QTest::addColumn<int>("select");
        QTest::addColumn<QList<int>>("repainted");
        const QString first = QString::fromUtf8("Alapértelmezett (Zöld, Sárga, Fehér)");
        QList<int> every;
        for (int slot = 0; slot < 128; ++slot)
            every.append(slot);
        // 33 is already selected at this point, so rows that pass 33 leave the selection alone.
        // Moving it to 34 touches two buttons, the one that loses the highlight and the one that
        // gets it.
        QTest::newRow("nothing changed") << first << QList<int>{} << 33 << QList<int>{};
        QTest::newRow("two glyphs") << first << QList<int>{0, 127} << 33 << QList<int>{0, 127};
        QTest::newRow("selection moved") << first << QList<int>{} << 34 << QList<int>{33, 34};
        QTest::newRow("new ink") << QString::fromUtf8("Parázs / Tűz") << QList<int>{} << 33
                                 << every;
    }

    void rebuild_repaints_what_changed() {
        QFETCH(QString, palette);
        QFETCH(QList<int>, changed_glyphs);
        QFETCH(int, select);
        QFETCH(QList<int>, repainted);
        // Paint events left over from showing the window are handled before the watch is
        // installed; otherwise they would be counted as repaints.
        QCoreApplication::processEvents();
        FontData next = font;
        // Inverts the first row of the glyph, which changes the picture whatever the row held.
        for (int slot : changed_glyphs)
            next[static_cast<std::size_t>(slot) * 8] ^= 0xff;
        PaintWatch watch(*panel);
        panel->update_char_grid(next, palette_named(palette).colours[2], select);
        // update_char_grid only asks for repaints; the buttons receive them when the events are
        // processed.
        QCoreApplication::processEvents();
        // The order in which the buttons are painted is not part of the test, so the list is
        // sorted to match the ascending expected one.
        std::sort(watch.painted.begin(), watch.painted.end());
        QCOMPARE(watch.painted, repainted);
    }

    void labels_data() {
        QTest::addColumn<int>("slot");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QColor>("colour");
        const QColor white(0xff, 0xff, 0xff), accent(0xff, 0xe0, 0x33), icon(0x33, 0xff, 0xff);
        // Up to slot 95 the character is slot + 32: 33 gives 65, the letter A, and 95 gives 127,
        // DEL. Slots 96 to 113 hold the accented letters and 114 to 127 the icons. Slots 94 and
        // 127 both show a tilde, and only the colour tells them apart.
        QTest::newRow("space is SPC") << 0 << "SPC" << white;
        QTest::newRow("letter A") << 33 << "A" << white;
        QTest::newRow("tilde of ASCII") << 94 << "~" << white;
        QTest::newRow("DEL as is") << 95 << QString(QChar(0x7f)) << white;
        QTest::newRow("first accented") << 96 << QString::fromUtf8("á") << accent;
        QTest::newRow("last accented") << 113 << QString::fromUtf8("Ű") << accent;
        QTest::newRow("first icon") << 114 << QString::fromUtf8("♥") << icon;
        QTest::newRow("accent icon tilde") << 127 << "~" << icon;
    }

    void labels() {
        QFETCH(int, slot);
        QFETCH(QString, shown);
        QFETCH(QColor, colour);
        QCOMPARE(button(slot)->text(), shown);
        QCOMPARE(button(slot)->palette().color(QPalette::ButtonText), colour);
        if (slot != 95) // DEL has no printable form
            QVERIFY(pixels_of_colour(button(slot)->grab().toImage(), colour) > 0);
    }

    // A bare '&' would be taken as a mnemonic marker and not be drawn at all.
    void ampersand_is_drawn() {
        const int slot = '&' - 32;
        // QAbstractButton derives a shortcut from a mnemonic in its text, so an empty shortcut
        // shows that the '&' was not taken for one.
        QVERIFY(button(slot)->shortcut().isEmpty());
        QVERIFY(pixels_of_colour(button(slot)->grab().toImage(), Qt::white) > 0);
    }

    void thumbnails_data() {
        QTest::addColumn<QString>("palette");
        QTest::newRow("default palette")
            << QString::fromUtf8("Alapértelmezett (Zöld, Sárga, Fehér)");
        QTest::newRow("dark green background stays black") << QString::fromUtf8("Monokróm Zöld");
    }

    void thumbnails() {
        QFETCH(QString, palette);
        const Rgb ink = palette_named(palette).colours[2];
        panel->update_char_grid(font, ink, selected);
        for (int slot = 0; slot < 128; ++slot)
            QVERIFY2(thumbnail_shows(panel->thumbnails()[slot], glyph_at(font, slot), ink),
                     qPrintable(QString::number(slot)));
        // And the button paints that picture, unscaled.
        QCoreApplication::processEvents();
        // Scaling would change the number of ink pixels, so exactly four for each lit glyph pixel
        // means the picture was painted at its own size.
        for (int slot : {0, 33, 127}) {
            const int n =
                pixels_of_colour(button(slot)->grab().toImage(), QColor(ink.r, ink.g, ink.b));
            QCOMPARE(n, 4 * lit_pixels(glyph_at(font, slot)));
        }
    }

    void single_thumbnail_refresh() {
        const Rgb ink = ink_of("Retro Cián / Magenta");
        // Two pixels are lit, one in the first row and one in the last, which makes 2 * 4 = 8 ink
        // pixels on the button.
        const Glyph corner = {0x80, 0, 0, 0, 0, 0, 0, 0x01};
        // A QImage copy keeps its content when the original is painted on later, so this remains
        // the picture from before the refresh.
        const QImage untouched = panel->thumbnails()[41];
        panel->refresh_single_char_thumbnail(40, corner, ink);
        QVERIFY(thumbnail_shows(panel->thumbnails()[40], corner, ink));
        QCOMPARE(panel->thumbnails()[41], untouched);
        QCOMPARE(pixels_of_colour(button(40)->grab().toImage(), QColor(ink.r, ink.g, ink.b)), 8);
        QCOMPARE(background(33), SELECTED);

        // Slots just outside both ends of the range and a panel that was never built must be
        // ignored without creating a thumbnail.
        panel->refresh_single_char_thumbnail(-1, corner, ink);
        panel->refresh_single_char_thumbnail(128, corner, ink);
        CharTablePanel unbuilt;
        unbuilt.refresh_single_char_thumbnail(0, corner, ink);
        QVERIFY(unbuilt.thumbnails().empty());
    }

    void selection_highlight_moves() {
        QCOMPARE(background(33), SELECTED);
        select(100);
        QCOMPARE(background(33), NORMAL);
        QCOMPARE(background(100), SELECTED);
        // A slot without a button: the old highlight goes, none is added,
        // and the next selection starts from there.
        select(128);
        QCOMPARE(background(100), NORMAL);
        select(5);
        QCOMPARE(background(5), SELECTED);
        select(5); // again: it stays lit
        QCOMPARE(background(5), SELECTED);
    }

    void press_selects_and_release_ends_quietly() {
        QSignalSpy pressed(panel, &CharTablePanel::slot_pressed);
        press(50);
        QCOMPARE(pressed.size(), 1);
        QCOMPARE(pressed.at(0).at(0).toInt(), 50);
        // The source is set by the press itself; dragging() turns true only after the pointer has
        // passed the threshold.
        QCOMPARE(panel->drag_source(), std::optional<int>(50));
        QCOMPARE(background(50), SELECTED);
        release(50);
        QVERIFY(!panel->drag_source());
        QVERIFY(statuses.isEmpty());
        QVERIFY(swaps.isEmpty());

        // The right button neither selects nor starts a drag, so the signal count stays at 1.
        press(button(51), centre(button(51)), Qt::RightButton);
        release(button(51), centre(button(51)), Qt::RightButton);
        QCOMPARE(pressed.size(), 1);
        QVERIFY(!panel->drag_source());
    }

    void drag_threshold_data() {
        QTest::addColumn<QPoint>("offset");
        QTest::addColumn<bool>("drags");
        // The threshold holds for each axis on its own. A move of 6 and 6 covers about 8.5 pixels
        // in a straight line and is still a click, while 7 along one axis is a drag.
        QTest::newRow("6 and 6 stays a click") << QPoint(6, 6) << false;
        QTest::newRow("-6 and -6 stays a click") << QPoint(-6, -6) << false;
        QTest::newRow("7 right drags") << QPoint(7, 0) << true;
        QTest::newRow("7 down drags") << QPoint(0, 7) << true;
        QTest::newRow("7 left drags") << QPoint(-7, 0) << true;
    }

    void drag_threshold() {
        QFETCH(QPoint, offset);
        QFETCH(bool, drags);
        QAbstractButton* src = button(62);
        // An offset of 7 from the centre has to stay on the button, because the checks below
        // expect the source to be the hovered slot.
        QVERIFY(src->width() > 16 && src->height() > 16);
        press(src, centre(src));
        move(src, centre(src) + offset);
        QCOMPARE(panel->dragging(), drags);
        // Still over the source: it lights up and the message names it twice.
        QCOMPARE(drop_targets(), drags ? QList<int>{62} : QList<int>{});
        QCOMPARE(statuses.size(), drags ? 1 : 0);
        // Coming back near the press point keeps the drag going.
        move(src, centre(src));
        QCOMPARE(panel->dragging(), drags);
        release(src, centre(src));
        // A plain click ends without a message, but a drag that returns to its source counts as
        // cancelled.
        QCOMPARE(statuses.isEmpty() ? QString() : statuses.last(), drags ? CANCELLED : QString());
        QVERIFY(swaps.isEmpty());
        QCOMPARE(background(62), SELECTED);
        QVERIFY(!panel->dragging() && !panel->drag_source() && !panel->drag_hover());
    }

    void drop_on_another_slot_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QString>("hover_message");
        // Slot 10 is character 42, the star, and slot 60 is character 92, the backslash.
        QTest::newRow("star onto backslash")
            << 10 << 60 << "HÚZÁS: '*' (Slot 10) ➔ '\\' (Slot 60) [Engedd el a megcseréléshez]";
        QTest::newRow("space shows a blank, not SPC")
            << 0 << 33 << "HÚZÁS: ' ' (Slot 0) ➔ 'A' (Slot 33) [Engedd el a megcseréléshez]";
        QTest::newRow("percent sign shown as is")
            << 5 << 127 << "HÚZÁS: '%' (Slot 5) ➔ '~' (Slot 127) [Engedd el a megcseréléshez]";
        QTest::newRow("icon onto accented letter")
            << 114 << 96 << "HÚZÁS: '♥' (Slot 114) ➔ 'á' (Slot 96) [Engedd el a megcseréléshez]";
    }

    void drop_on_another_slot() {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QString, hover_message);
        drag_to(from, button(to), centre(button(to)));
        QCOMPARE(drop_targets(), QList<int>{to});
        QCOMPARE(statuses.last(), hover_message);
        release(from);
        // The release point decides, not the last highlighted button.
        QCOMPARE(swaps, (QList<std::pair<int, int>>{}));
        QCOMPARE(statuses.last(), CANCELLED);

        // The same gesture again on the same panel, this time released over the target. It also
        // shows that the cancelled drag has left nothing behind.
        statuses.clear();
        drag_to(from, button(to), centre(button(to)));
        release(to);
        QCOMPARE(swaps, (QList<std::pair<int, int>>{{from, to}}));
        QVERIFY(!statuses.contains(CANCELLED));
        // The target is selected now, and nothing is left orange.
        QCOMPARE(background(to), SELECTED);
        QCOMPARE(background(from), NORMAL);
        QVERIFY(drop_targets().isEmpty());
    }

    void drop_elsewhere_cancels_data() {
        QTest::addColumn<QString>("where");
        QTest::newRow("the source itself") << "source";
        QTest::newRow("gap between two buttons") << "gap";
        QTest::newRow("empty cell of the last row") << "empty cell";
        QTest::newRow("outside the table") << "outside";
    }

    void drop_elsewhere_cancels() {
        QFETCH(QString, where);
        QWidget* target = button(8);
        QPoint at = centre(target);
        if (where == "gap") {
            target = panel->grid_frame();
            // right() is the last pixel column inside the button, so two further on lies in the
            // space between the cells. childAt() confirms that no button is there, which would
            // fail if the spacing became too small.
            at = QPoint(button(8)->geometry().right() + 2, button(8)->geometry().center().y());
            QCOMPARE(panel->grid_frame()->childAt(at), nullptr);
        } else if (where == "empty cell") {
            target = panel->grid_frame();
            // Column 10 taken from slot 10 and row 10 from slot 127 meet at the cell where slot
            // 130 would be.
            at = QPoint(button(10)->geometry().center().x(), button(127)->geometry().center().y());
            QCOMPARE(panel->grid_frame()->childAt(at), nullptr);
        } else if (where == "outside") {
            target = outside;
            at = centre(outside);
        }
        drag_to(8, target, at);
        // The source button lights up while the pointer is over it, so only the other places have
        // to be dark before the release.
        if (where != "source")
            QVERIFY(drop_targets().isEmpty());
        release(target, at);
        QVERIFY(swaps.isEmpty());
        QCOMPARE(statuses.last(), CANCELLED);
        QCOMPARE(background(8), SELECTED);
        QVERIFY(drop_targets().isEmpty());
    }

    void hover_moves_between_buttons() {
        press(20);
        // The centre of the neighbouring button is farther away than the threshold, so this one
        // move starts the drag and sets the hover as well.
        move(21);
        QCOMPARE(drop_targets(), QList<int>{21});
        move(22);
        QCOMPARE(drop_targets(), QList<int>{22});
        QCOMPARE(background(21), NORMAL);
        move(20);
        QCOMPARE(drop_targets(), QList<int>{20});
        move(32);
        QCOMPARE(drop_targets(), QList<int>{32});
        // Once the pointer has left it, the source gets back its selection colour and not the
        // normal one.
        QCOMPARE(background(20), SELECTED);
        // One message for each change of the hovered slot: 21, 22, 20 and 32.
        QCOMPARE(statuses.size(), 4);

        // Within one button nothing repeats; off every button the highlight
        // goes and the status line keeps its last message.
        move(button(32), centre(button(32)) + QPoint(2, 2));
        move(outside, centre(outside));
        QVERIFY(drop_targets().isEmpty());
        QCOMPARE(statuses.size(), 4);
        release(outside, centre(outside));
    }

    // A rebuild in the middle of a drag (a full undo from the keyboard) ends
    // the gesture: what is left of it swaps nothing and lights nothing, and
    // the table is ready for the next one.
    void rebuild_during_drag() {
        drag_to(3, button(4), centre(button(4)));
        QCOMPARE(panel->drag_hover(), std::optional<int>(4));
        // The mouse button is still held down here, so the move and the release below are the
        // remainder of a gesture the panel has already given up.
        panel->update_char_grid(font, ink_of("Monokróm Borostyán"), selected);
        QVERIFY(!panel->drag_source() && !panel->drag_hover() && !panel->dragging());
        QCoreApplication::processEvents();
        move(5);
        release(5);
        QVERIFY(swaps.isEmpty());
        QVERIFY(drop_targets().isEmpty());

        // A complete drag afterwards must work as usual and report just its own pair.
        drag_to(6, button(7), centre(button(7)));
        QCOMPARE(drop_targets(), QList<int>{7});
        release(7);
        QCOMPARE(swaps, (QList<std::pair<int, int>>{{6, 7}}));
    }
};

// Widgets need an application object, which this macro creates before it runs the slots.
QTEST_MAIN(TestCharTable)
#include "test_char_table.moc"
