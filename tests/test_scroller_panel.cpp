// The scroller panel driven through its widgets: start and stop, the ticks,
// the text field, the palette list and what the canvas paints.

#include "model/palettes.h"
#include "scroller/scroll_canvas.h"
#include "scroller/scroller_frame.h"
#include "scroller/scroller_panel.h"
#include "test_support.h"
#include "widgets/ui_style.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPushButton>
#include <QRandomGenerator>
#include <QRegion>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace tvc;

namespace {

QImage expected_photo(const QString& text, std::int64_t scroll_x, const QString& palette_name,
                      const FontData& font) {
    return enlarge_frame(render_frame(text, scroll_x, palette_named(palette_name), font));
}

// Screen column 6c+3 lies inside frame column c.
QRgb frame_pixel(const QImage& photo, int column, int row) {
    return photo.pixel(6 * column + 3, row * 44 / 8 + 2);
}

void send_key_with_text(QWidget* w, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, text);
    QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, text);
    QApplication::sendEvent(w, &press);
    QApplication::sendEvent(w, &release);
}

} // namespace

class TestScrollerPanel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void state_and_widgets_at_start();
    void toggle_data();
    void toggle();
    void ticks_render_then_advance();
    void stopped_ticks_change_nothing();
    void timer_runs_only_while_running();
    void key_release_renders_and_keeps_position();
    void palette_choice_and_recolouring();
    void canvas_paints_photo_at_origin();
    void new_frame_repaints_only_the_picture();

private:
    // A widget of the panel by its object name.
    template <typename T> T* child(const char* name) const {
        return panel_->findChild<T*>(QLatin1String(name));
    }
    // What the window does after an edit or a palette change.
    void hand_over() { panel_->render_scroller_frame(font_, palette_named(palette_name_)); }

    FontData font_;
    QString palette_name_;
    ScrollerPanel* panel_ = nullptr;
};

void TestScrollerPanel::init() {
    font_ = patterned_font();
    palette_name_ = palette_display_name(TVC_PALETTES[0]);
    panel_ = new ScrollerPanel(font_, palette_named(palette_name_));
    panel_->resize(900, 120);
    panel_->show();
    QVERIFY(QTest::qWaitForWindowExposed(panel_));
}

void TestScrollerPanel::cleanup() {
    delete panel_;
    panel_ = nullptr;
}

void TestScrollerPanel::state_and_widgets_at_start() {
    QCOMPARE(panel_->title(),
             QString::fromUtf8(
                 "  Élő 4-Színű TVC Futószöveg Előnézet (Kérésre indítható szimuláció)  "));
    QCOMPARE(panel_->scroll_text(), default_scroll_text());
    QCOMPARE(child<QLineEdit>("txt_scroller_input")->text(), default_scroll_text());
    QCOMPARE(panel_->scroll_x(), 0);
    QCOMPARE(panel_->scroll_speed(), 2);
    QVERIFY(!panel_->is_scroll_running());
    QCOMPARE(child<QPushButton>("btn_pause")->text(), QString::fromUtf8("▶ Indítás"));

    const QStringList names = {
        QString::fromUtf8("Alapértelmezett (Zöld, Sárga, Fehér)"),
        QString::fromUtf8("Retro Cián / Magenta"), QString::fromUtf8("Parázs / Tűz"),
        QString::fromUtf8("Monokróm Zöld"), QString::fromUtf8("Monokróm Borostyán")};
    QStringList entries;
    for (int i = 0; i < child<QComboBox>("cmb_palette")->count(); ++i)
        entries << child<QComboBox>("cmb_palette")->itemText(i);
    QCOMPARE(entries, names);
    QVERIFY(!child<QComboBox>("cmb_palette")->isEditable());
    QCOMPARE(child<QComboBox>("cmb_palette")->currentIndex(), 0);

    // The list shows the editor's palette, whichever it is.
    const QString fire = names[2];
    ScrollerPanel other(font_, palette_named(fire));
    QCOMPARE(other.findChild<QComboBox*>(QStringLiteral("cmb_palette"))->currentText(), fire);

    QCOMPARE(child<ScrollCanvas>("scroll_canvas")->sizeHint(), QSize(802, 46));
    QCOMPARE(child<ScrollCanvas>("scroll_canvas")->sizePolicy().verticalPolicy(),
             QSizePolicy::Fixed);
}

void TestScrollerPanel::toggle_data() {
    QTest::addColumn<int>("presses");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QColor>("background");
    QTest::addColumn<QString>("message");
    QTest::newRow("start") << 1 << QString::fromUtf8("⏸ Megállítás") << QColor("#7a3a2a")
                           << QString::fromUtf8("Futószöveg elindítva.");
    QTest::newRow("stop again") << 2 << QString::fromUtf8("▶ Indítás") << QColor("#2a5a2a")
                                << QString::fromUtf8("Futószöveg megállítva.");
}

void TestScrollerPanel::toggle() {
    QFETCH(int, presses);
    QFETCH(QString, text);
    QFETCH(QColor, background);
    QFETCH(QString, message);
    QSignalSpy status(panel_, &ScrollerPanel::status_message);
    panel_->set_scroll_x(50);
    for (int i = 0; i < presses; ++i)
        QTest::mouseClick(child<QPushButton>("btn_pause"), Qt::LeftButton);
    // Ten characters wide, or as wide as a longer text: never clipped.
    QTRY_COMPARE(child<QPushButton>("btn_pause")->width(),
                 child<QPushButton>("btn_pause")->sizeHint().width());
    QVERIFY(child<QPushButton>("btn_pause")->width() >=
            width_in_chars(child<QPushButton>("btn_pause")->font(), 10));
    QCOMPARE(child<QPushButton>("btn_pause")->font().bold(), true);
    QCOMPARE(child<QPushButton>("btn_pause")->font().pointSize(), 9);
    QCOMPARE(panel_->is_scroll_running(), presses % 2 == 1);
    QCOMPARE(child<QPushButton>("btn_pause")->text(), text);
    QCOMPARE(status.count(), presses);
    QCOMPARE(status.last().at(0).toString(), message);
    QCOMPARE(panel_->scroll_x(), 50);
    const QImage button = child<QPushButton>("btn_pause")->grab().toImage();
    QCOMPARE(QColor(button.pixel(2, button.height() / 2)), background);
}

void TestScrollerPanel::ticks_render_then_advance() {
    hand_over();
    const QImage at_start = panel_->scroller_photo();
    QCOMPARE(at_start, expected_photo(default_scroll_text(), 0, palette_name_, font_));

    panel_->toggle_scroller();
    panel_->loop();
    QCOMPARE(panel_->scroller_photo(), at_start);
    QCOMPARE(panel_->scroll_x(), 2);

    panel_->loop();
    const QImage second = panel_->scroller_photo();
    QCOMPARE(panel_->scroll_x(), 4);
    QCOMPARE(second, expected_photo(default_scroll_text(), 2, palette_name_, font_));
    QVERIFY(second != at_start);
    for (int c = 0; c < FRAME_WIDTH - 1; ++c)
        for (int r = 0; r < FRAME_HEIGHT; ++r)
            QCOMPARE(frame_pixel(second, c, r), frame_pixel(at_start, c + 1, r));
}

void TestScrollerPanel::stopped_ticks_change_nothing() {
    panel_->set_scroll_x(30);
    hand_over();
    const QImage before = panel_->scroller_photo();
    panel_->loop();
    QCOMPARE(panel_->scroll_x(), 30);
    QCOMPARE(panel_->scroller_photo(), before);
}

// The stopped scroller's timer sleeps: no tick wakes the window. A start arms
// it, every wake-up re-arms it, a stop disarms it. It wakes the window only
// for the ticks that move the picture: after a start from position 0 the
// first tick would show the same frame, so it fires for the second one, 40 ms
// after the press. The text still moves at one tick per 20 ms, never ahead of
// the clock, and every wake-up shows the frame of the tick it ends with.
void TestScrollerPanel::timer_runs_only_while_running() {
    const auto* timer = panel_->findChild<QTimer*>(QStringLiteral("scroller_timer"));
    QVERIFY(timer);
    panel_->start_scroller_loop();
    QVERIFY(!timer->isActive());
    panel_->loop();
    QVERIFY(!timer->isActive());

    QElapsedTimer clock;
    clock.start();
    panel_->toggle_scroller();
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), 40);
    QVERIFY(timer->isSingleShot());
    QCOMPARE(panel_->scroll_x(), 0); // the first tick comes later
    QTRY_VERIFY_WITH_TIMEOUT(panel_->scroll_x() >= 12, 2000);
    QSignalSpy woke(timer, &QTimer::timeout);
    QVERIFY(woke.wait(1000));
    const std::int64_t reached = panel_->scroll_x();
    // Qt's coarse timers may fire up to 5 % early.
    QVERIFY2(reached <= 2 * (clock.elapsed() / 19 + 1), qPrintable(QString::number(reached)));
    QCOMPARE(panel_->scroller_photo(),
             expected_photo(default_scroll_text(), reached - 2, palette_name_, font_));
    QVERIFY(timer->isActive());
    QVERIFY(timer->interval() <= 60);

    // The ticks slept through still count: a stop between two wake-ups
    // leaves the text where a tick every 20 ms would have taken it.
    QTest::qWait(25);
    panel_->toggle_scroller();
    QVERIFY(!timer->isActive());
    const std::int64_t stopped_at = panel_->scroll_x();
    QVERIFY2(stopped_at >= reached + 2 && stopped_at <= 2 * (clock.elapsed() / 19 + 1),
             qPrintable(QStringLiteral("%1 after %2").arg(stopped_at).arg(reached)));
    QTest::qWait(100);
    QCOMPARE(panel_->scroll_x(), stopped_at);
    QVERIFY(!timer->isActive());

    panel_->toggle_scroller();
    QTRY_VERIFY_WITH_TIMEOUT(panel_->scroll_x() > stopped_at, 2000);
}

void TestScrollerPanel::key_release_renders_and_keeps_position() {
    QLineEdit* field = child<QLineEdit>("txt_scroller_input");
    field->setFocus();
    field->setText(QStringLiteral("^2AB"));
    QCOMPARE(panel_->scroll_text(), QStringLiteral("^2AB"));
    panel_->set_scroll_x(123);

    QTest::keyClicks(field, QStringLiteral("C"));
    QCOMPARE(panel_->scroll_text(), QStringLiteral("^2ABC"));
    QCOMPARE(panel_->scroll_x(), 123);
    QCOMPARE(panel_->scroller_photo(),
             expected_photo(QStringLiteral("^2ABC"), 123, palette_name_, font_));

    send_key_with_text(field, QString::fromUtf8("ő"));
    QCOMPARE(panel_->scroll_text(), QString::fromUtf8("^2ABCő"));

    // Any key release renders, also one that changes no text: at the position
    // of that moment, in the font that the window handed over last, of which
    // the panel keeps its own copy.
    font_.fill(0xff);
    hand_over();
    const FontData handed = font_;
    font_.fill(0x0f);
    panel_->set_scroll_x(124);
    QTest::keyRelease(field, Qt::Key_Shift);
    font_ = handed;
    QCOMPARE(panel_->scroller_photo(),
             expected_photo(QString::fromUtf8("^2ABCő"), 124, palette_name_, font_));

    field->clear();
    QTest::keyClick(field, Qt::Key_Backspace);
    QCOMPARE(panel_->scroll_text(), QString());
    QCOMPARE(panel_->scroller_photo(), expected_photo(QString(), 124, palette_name_, font_));
}

void TestScrollerPanel::palette_choice_and_recolouring() {
    QSignalSpy chosen(panel_, &ScrollerPanel::palette_chosen);
    QComboBox* list = child<QComboBox>("cmb_palette");
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(chosen.count(), 1);
    QCOMPARE(chosen.last().at(0).toString(), QString::fromUtf8("Retro Cián / Magenta"));

    // Choosing the entry that is already shown asks again.
    list->showPopup();
    QTest::keyClick(list->view(), Qt::Key_Return);
    QCOMPARE(chosen.count(), 2);
    QCOMPARE(chosen.last().at(0).toString(), QString::fromUtf8("Retro Cián / Magenta"));

    // The window hands over its palette with the frame it asks for.
    palette_name_ = QString::fromUtf8("Monokróm Zöld");
    font_.fill(0);
    hand_over();
    QCOMPARE(QColor(panel_->scroller_photo().pixel(400, 20)), QColor(0, 20, 0));
}

void TestScrollerPanel::canvas_paints_photo_at_origin() {
    panel_->resize(1100, 120);
    QTRY_VERIFY(child<ScrollCanvas>("scroll_canvas")->width() > 900);
    QCOMPARE(child<ScrollCanvas>("scroll_canvas")->height(), 46);
    hand_over();
    const QImage shown = child<ScrollCanvas>("scroll_canvas")->grab().toImage();
    const QImage& photo = panel_->scroller_photo();
    QCOMPARE(QColor(shown.pixel(0, 0)), QColor("#444448"));
    for (int y = 0; y < 44; y += 5)
        for (int x = 0; x < 800; x += 7)
            QCOMPARE(shown.pixel(x + 1, y + 1), photo.pixel(x, y));
    QCOMPARE(QColor(shown.pixel(850, 20)), QColor(Qt::black));
}

namespace {
// Collects the areas of the paint events a widget receives.
class PaintAreas : public QObject {
public:
    QRegion painted;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
};
} // namespace

// A frame repaints the 800x44 picture and nothing else of a wider canvas, and
// what reaches the screen is that frame inside the border drawn before.
void TestScrollerPanel::new_frame_repaints_only_the_picture() {
    panel_->resize(1300, 120);
    QTRY_VERIFY(child<ScrollCanvas>("scroll_canvas")->width() > 1200);
    hand_over();
    QCoreApplication::processEvents();

    PaintAreas areas;
    child<ScrollCanvas>("scroll_canvas")->installEventFilter(&areas);
    panel_->set_scroll_x(100);
    hand_over();
    QCoreApplication::processEvents();
    child<ScrollCanvas>("scroll_canvas")->removeEventFilter(&areas);
    QCOMPARE(areas.painted, QRegion(1, 1, 800, 44));

    const QPoint origin = child<ScrollCanvas>("scroll_canvas")->mapTo(panel_, QPoint(0, 0));
    const QImage screen = panel_->screen()->grabWindow(panel_->winId()).toImage();
    const QImage expected = expected_photo(default_scroll_text(), 100, palette_name_, font_);
    for (int y = 0; y < 44; y += 3)
        for (int x = 0; x < 800; x += 5)
            QCOMPARE(screen.pixel(origin + QPoint(x + 1, y + 1)), expected.pixel(x, y));
    QCOMPARE(QColor(screen.pixel(origin)), QColor("#444448"));
    QCOMPARE(QColor(screen.pixel(origin + QPoint(1000, 20))), QColor(Qt::black));
}

QTEST_MAIN(TestScrollerPanel)
#include "test_scroller_panel.moc"
