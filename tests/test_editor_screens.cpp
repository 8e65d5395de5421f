// The window on the screens our users have. Each run of this program puts
// the window on one screen, given as TVC_TEST_SCREEN=WIDTHxHEIGHT@SCALE in
// device pixels (CTest runs it once for every size in tests/CMakeLists.txt),
// beside a second screen of 2560 x 1440 at the same scale to move it to. The screens are the
// offscreen platform's, described in a configuration file written before the application starts.

#include "test_editor_support.h"

#include "ui/char_table/char_table_panel.h"
#include "ui/pixel_canvas.h"
#include "ui/window_fit.h"
#include "widgets/ui_style.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <algorithm>

using namespace tvc;
using namespace tvc::testing;

namespace {

// The screen the window opens on, in device pixels, and its scale.
struct TestScreen {
    int width = 1366;
    int height = 768;
    double scale = 1.0;
};

TestScreen test_screen() {
    TestScreen s;
    static const QRegularExpression form(QStringLiteral("^(\\d+)x(\\d+)@([0-9.]+)$"));
    const auto match = form.match(qEnvironmentVariable("TVC_TEST_SCREEN"));
    if (match.hasMatch()) {
        s.width = match.captured(1).toInt();
        s.height = match.captured(2).toInt();
        s.scale = match.captured(3).toDouble();
    }
    return s;
}

// The editor's window as a picture, with a status line that does not tell
// the time.
QImage window_picture(TVCFontEditor& e) {
    widget<QLabel>(e, "lbl_status")->setText(QStringLiteral(" [12:00:00]  Kész."));
    return e.window()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The widgets that must be whole on every screen: every push button, the
// grid, the table's buttons, the scroller's controls and the labels.
QList<QWidget*> must_be_whole(TVCFontEditor& e) {
    QList<QWidget*> list;
    for (QPushButton* b : e.window()->findChildren<QPushButton*>())
        list << b;
    for (QAbstractButton* b : char_table(e)->buttons())
        list << b;
    for (const char* name : {"pixel_canvas", "scroll_canvas", "txt_scroller_input", "cmb_palette",
                             "lbl_status", "lbl_selected_char", "lbl_hint", "lbl_loaded_caption",
                             "lbl_loaded_font", "lbl_loaded_info"})
        list << widget(e, name);
    return list;
}

QRect rect_in_window(QWidget* w) {
    return {w->mapTo(w->window(), QPoint(0, 0)), w->size()};
}

// Whole: shown, inside the window and inside every widget around it, and
// not squeezed below the size it asks for at the least.
QString why_not_whole(QWidget* w) {
    if (!w->isVisible())
        return QStringLiteral("hidden");
    const QRect r = rect_in_window(w);
    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
        const QRect around = p->isWindow() ? p->rect() : rect_in_window(p);
        if (!around.contains(r))
            return QStringLiteral("cut by %1").arg(p->objectName());
    }
    const QSize least = w->minimumSizeHint();
    if (w->width() < least.width() || w->height() < least.height())
        return QStringLiteral("squeezed to %1x%2").arg(w->width()).arg(w->height());
    return {};
}

bool holds_normal_start(const QScreen* screen) {
    return screen->availableGeometry().size().shrunkBy(WindowFit::FRAME_ALLOWANCE) ==
           screen->availableGeometry()
               .size()
               .shrunkBy(WindowFit::FRAME_ALLOWANCE)
               .expandedTo(WindowFit::NORMAL_START);
}

bool frame_inside_screen(const QMainWindow& window) {
    return window.screen()->availableGeometry().contains(window.frameGeometry());
}

// Lets the layouts take in the sizes of a new scale.
void settle() {
    for (int i = 0; i < 5; ++i)
        QTest::qWait(10);
}

// Checks that everything is whole, nothing overlaps, and the grid and the
// fonts stay readable; fails the calling test otherwise.
void check_fits(TVCFontEditor& e) {
    QMainWindow& window = *e.window();
    QVERIFY2(frame_inside_screen(window),
             qPrintable(QStringLiteral("frame %1,%2 %3x%4 on %5x%6")
                            .arg(window.frameGeometry().x())
                            .arg(window.frameGeometry().y())
                            .arg(window.frameGeometry().width())
                            .arg(window.frameGeometry().height())
                            .arg(window.screen()->availableGeometry().width())
                            .arg(window.screen()->availableGeometry().height())));
    const QList<QWidget*> whole = must_be_whole(e);
    for (QWidget* w : whole) {
        QVERIFY(w);
        const QString why = why_not_whole(w);
        QVERIFY2(why.isEmpty(), qPrintable(w->objectName() + QStringLiteral(": ") + why));
    }
    for (qsizetype i = 0; i < whole.size(); ++i)
        for (qsizetype j = i + 1; j < whole.size(); ++j)
            QVERIFY2(!rect_in_window(whole[i]).intersects(rect_in_window(whole[j])),
                     qPrintable(whole[i]->objectName() + QStringLiteral(" on ") +
                                whole[j]->objectName()));

    auto* canvas = widget<PixelCanvas>(e, "pixel_canvas");
    QVERIFY(canvas->cell() >= 22);
    QCOMPARE(canvas->size(), QSize(8 * canvas->cell(), 8 * canvas->cell()));
    for (QWidget* w : window.centralWidget()->findChildren<QWidget*>())
        QVERIFY2(w->font().pointSize() >= 8, qPrintable(w->objectName()));
}

} // namespace

class TestEditorScreens : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fits_the_screen();
    void normal_sizes_where_the_screen_holds_them();
    void back_up_on_a_larger_screen();
    void table_title_fits_at_the_minimum_size();
    void reference_picture();
};

// A screen that holds the window at no scale (TVC_TEST_SCREEN_HOLDS=none).
// Only the offscreen platform has the screen asked for; elsewhere (a Windows
// build under Wine) the test runs on the display's own.
bool holds_no_scale() {
    return qEnvironmentVariable("TVC_TEST_SCREEN_HOLDS") == QStringLiteral("none") &&
           QGuiApplication::platformName() == QStringLiteral("offscreen");
}

// Where no scale makes the window whole, it opens as small as it gets, with
// its frame's top left corner, and so its title bar, at the area's.
void check_smallest_at_top_left(TVCFontEditor& e) {
    QMainWindow& window = *e.window();
    QCOMPARE(widget<PixelCanvas>(e, "pixel_canvas")->cell(), WindowScale::MIN_CELL);
    QCOMPARE(window.size(), window.minimumSize());
    QCOMPARE(window.frameGeometry().topLeft(), window.screen()->availableGeometry().topLeft());
}

// The window as it opens, and at its smallest.
void TestEditorScreens::fits_the_screen() {
    EditorHarness h;
    TVCFontEditor& e = h.start();
    h.show();
    if (holds_no_scale()) {
        settle();
        check_smallest_at_top_left(e);
        return;
    }
    QTRY_VERIFY(frame_inside_screen(*h.window));
    check_fits(e);
    h.window->resize(h.window->minimumSize());
    QTRY_COMPARE(h.window->size(), h.window->minimumSize());
    check_fits(e);
}

// Where the screen holds the normal start size, the window is the one it
// always was, to the pixel; where it holds the normal minimum, only the start
// size gives way.
void TestEditorScreens::normal_sizes_where_the_screen_holds_them() {
    EditorHarness h;
    TVCFontEditor& e = h.start();
    h.show();
    const QScreen* screen = h.window->screen();
    const QSize room = screen->availableGeometry().size().shrunkBy(WindowFit::FRAME_ALLOWANCE);
    auto* canvas = widget<PixelCanvas>(e, "pixel_canvas");
    if (room.height() < WindowFit::NORMAL_MINIMUM.height()) {
        QVERIFY(canvas->cell() < PixelCanvas::CELL);
        QVERIFY(h.window->minimumSize().height() < WindowFit::NORMAL_MINIMUM.height());
        return;
    }
    QCOMPARE(canvas->cell(), PixelCanvas::CELL);
    QCOMPARE(h.window->minimumSize(), WindowFit::NORMAL_MINIMUM);
    QCOMPARE(widget(e, "lbl_selected_char")->font().pointSize(), 12);
    if (!holds_normal_start(screen)) {
        QCOMPARE(h.window->size(), WindowFit::NORMAL_START.boundedTo(room));
        return;
    }
    QCOMPARE(h.window->size(), WindowFit::NORMAL_START);
#ifdef Q_OS_WIN
    QSKIP("the picture was drawn with the Linux typefaces");
#else
    if (QFontInfo(ui_font(10)).family() != QStringLiteral("DejaVu Sans"))
        QSKIP("the picture was drawn with DejaVu Sans in place of Segoe UI");
    const QImage before(QStringLiteral(TVC_TEST_DATA_DIR "/window/normal_1240x880.png"));
    QVERIFY(!before.isNull());
    const QImage now = window_picture(e);
    if (now != before.convertToFormat(QImage::Format_RGB32)) {
        const QString shown = QDir::temp().filePath(QStringLiteral("normal_1240x880_now.png"));
        now.save(shown);
        QFAIL(qPrintable(QStringLiteral("the window differs from its picture; see ") + shown));
    }
#endif
}

// On the large screen everything is its normal size again; back on the
// small one, with its frame now known, it fits again.
void TestEditorScreens::back_up_on_a_larger_screen() {
    EditorHarness h;
    TVCFontEditor& e = h.start();
    h.show();
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (screens.size() < 2)
        QSKIP("one screen only");
    QScreen* small = h.window->screen();
    QScreen* large = screens.at(screens.at(0) == small ? 1 : 0);
    auto* canvas = widget<PixelCanvas>(e, "pixel_canvas");

    h.window->windowHandle()->setScreen(large);
    QTRY_COMPARE(canvas->cell(), PixelCanvas::CELL);
    QCOMPARE(h.window->minimumSize(), WindowFit::NORMAL_MINIMUM);
    QCOMPARE(widget(e, "lbl_selected_char")->font().pointSize(), 12);
    settle();
    QTRY_VERIFY(frame_inside_screen(*h.window));
    check_fits(e);

    h.window->windowHandle()->setScreen(small);
    QTRY_COMPARE(h.window->screen(), small);
    settle();
    if (holds_no_scale()) {
        check_smallest_at_top_left(e);
        return;
    }
    QTRY_VERIFY(frame_inside_screen(*h.window));
    check_fits(e);
}

// At the window's minimum width the table's title, its text unchanged, ends
// at least 4 pixels before the frame's corner; at the start size it keeps
// its normal font where the screen holds that size.
void TestEditorScreens::table_title_fits_at_the_minimum_size() {
    EditorHarness h;
    TVCFontEditor& e = h.start();
    h.show();
    CharTablePanel* table = char_table(e);
    const QString title = QStringLiteral(
        "  Karaktertábla (12 Karakter / Sor, 128 Karakter: Standard ASCII + Ékezetek + Ikonok)  ");
    if (holds_normal_start(h.window->screen()))
        QCOMPARE(table->font().pointSize(), 10);
    h.window->resize(h.window->minimumSize());
    QTRY_COMPARE(h.window->size(), h.window->minimumSize());
    QTest::qWait(0);
    QCOMPARE(table->title(), title);
    const QImage image = table->grab().toImage();
    const double ratio = image.devicePixelRatio();
    // The title's pixels are the light blue of its text; the rightmost of
    // them, in the band above the contents.
    int rightmost = -1;
    for (int y = 0; y < QFontMetrics(table->font()).height() * ratio; ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.blue() > 120 && c.red() < 90 && c.blue() > c.red() + 60)
                rightmost = std::max(rightmost, static_cast<int>(x / ratio));
        }
    QVERIFY(rightmost > 0);
    const int inner_corner = table->width() - 2; // inside the 2-pixel border
    QVERIFY2(inner_corner - (rightmost + 1) >= 4,
             qPrintable(QStringLiteral("title ends at %1, corner at %2 (%3 pt)")
                            .arg(rightmost)
                            .arg(inner_corner)
                            .arg(table->font().pointSize())));
}

// Writes the window's picture where TVC_WRITE_WINDOW_PICTURE says, to draw
// the normal window's picture anew after a deliberate change of its looks.
void TestEditorScreens::reference_picture() {
    const QByteArray out = qgetenv("TVC_WRITE_WINDOW_PICTURE");
    if (out.isEmpty())
        QSKIP("no picture asked for");
    EditorHarness h;
    TVCFontEditor& e = h.start();
    h.show();
    QTest::qWait(50);
    QVERIFY(window_picture(e).save(QString::fromLocal8Bit(out)));
}

int main(int argc, char** argv) {
    const TestScreen s = test_screen();
    QTemporaryDir dir;
    const QString config =
        QStringLiteral(R"({ "windowFrameMargins": true, "screens": [)"
                       R"({ "name": "small", "x": 0, "y": 0, "width": %1, "height": %2,)"
                       R"(  "logicalDpi": %3, "logicalBaseDpi": 96, "dpr": 1 },)"
                       R"({ "name": "large", "x": %1, "y": 0, "width": %4, "height": %5,)"
                       R"(  "logicalDpi": %3, "logicalBaseDpi": 96, "dpr": 1 } ] })")
            .arg(s.width)
            .arg(s.height)
            .arg(qRound(96 * s.scale))
            .arg(qRound(2560 * s.scale))
            .arg(qRound(1440 * s.scale));
    QFile file(dir.filePath(QStringLiteral("screens.json")));
    if (!file.open(QIODevice::WriteOnly) || file.write(config.toUtf8()) < 0)
        return 1;
    file.close();
    // The platform's options are split at every ':', so the file is named
    // relative to the working folder for the start of the application.
    const QString cwd = QDir::currentPath();
    const bool offscreen = qgetenv("QT_QPA_PLATFORM").startsWith("offscreen");
    if (offscreen) {
        QDir::setCurrent(dir.path());
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=screens.json");
    }
    QApplication app(argc, argv);
    QDir::setCurrent(cwd);
    TestEditorScreens test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_editor_screens.moc"
