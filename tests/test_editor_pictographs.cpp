// The pictographs of the window's buttons and labels are the program's own
// pictures: every one has its picture at the everyday pixel ratios, they are
// drawn in their places and colours, and no colour emoji font (nor any image
// plugin but the window icon's) is opened to show them.

#include "test_editor_support.h"

#include "scroller/scroller_panel.h"
#include "ui/char_table/char_table_panel.h"
#include "widgets/app_style.h"
#include "widgets/pictograph_label.h"
#include "widgets/pictographs.h"
#include "widgets/symbol_button.h"
#include "widgets/ui_style.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QTest>

using namespace tvc;
using namespace tvc::testing;

namespace {

// The characters of a text that are pictographs or arrows.
QList<char32_t> symbols_in(const QString& text) {
    QList<char32_t> found;
    for (char32_t c : text.toUcs4()) {
        const QChar::Category cat = QChar::category(c);
        if (cat == QChar::Symbol_Other || cat == QChar::Symbol_Math)
            found << c;
    }
    return found;
}

QString hex(char32_t c) {
    return QStringLiteral("U+%1").arg(uint(c), 4, 16, QLatin1Char('0')).toUpper();
}

// Pixels of the image close to `colour`.
int pixels_near(const QImage& image, const QColor& colour, int tolerance = 40) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) +
                    std::abs(c.blue() - colour.blue()) <=
                tolerance)
                ++n;
        }
    return n;
}

} // namespace

class TestEditorPictographs : public QObject {
    Q_OBJECT

private slots:
    // The application's style, as the program sets it (app_style.h).
    void initTestCase() { QApplication::setStyle(new AppStyle); }
    void every_symbol_has_a_picture();
    void pictures_at_every_ratio_data();
    void pictures_at_every_ratio();
    void label_sized_as_qlabel_data();
    void label_sized_as_qlabel();
    void button_follows_its_text_and_font();
    void play_and_pause_in_the_text_colour();
    void base_letter_alike_on_button_and_hint();
    void slot_95_shows_a_picture();
    void no_emoji_font_nor_image_plugin_opened();
};

// Every symbol in the texts of the window's buttons and labels, the scroller
// button in both states included, is drawn from a picture, not a font.
void TestEditorPictographs::every_symbol_has_a_picture() {
    EditorHarness h;
    TVCFontEditor& e = h.start();
    QStringList texts;
    for (bool running : {false, true}) {
        if (running)
            scroller(e)->toggle_scroller();
        for (const SymbolButton* b : e.window()->findChildren<SymbolButton*>())
            texts << b->text();
    }
    for (const QLabel* l : e.window()->findChildren<QLabel*>())
        if (l->objectName() != QLatin1String("lbl_status"))
            texts << l->text();
    int symbols = 0;
    for (const QString& text : texts) {
        for (char32_t c : symbols_in(text)) {
            ++symbols;
            QVERIFY2(has_pictograph(c), qPrintable(hex(c) + QStringLiteral(" in ") + text));
        }
    }
    QVERIFY(symbols >= 20);
    for (const QLabel* l : e.window()->findChildren<QLabel*>())
        if (!symbols_in(l->text()).isEmpty())
            QVERIFY2(qobject_cast<const PictographLabel*>(l), qPrintable(l->text()));
}

void TestEditorPictographs::pictures_at_every_ratio_data() {
    QTest::addColumn<double>("ratio");
    for (double ratio : {1.0, 1.25, 1.5, 2.0})
        QTest::newRow(qPrintable(QString::number(ratio))) << ratio;
}

// At the sizes of the window's texts and the everyday pixel ratios each
// picture is one made for that size (drawn pixel for pixel, not scaled),
// holds painted pixels and moves the pen on; at an odd size the nearest is
// scaled to it.
void TestEditorPictographs::pictures_at_every_ratio() {
    QFETCH(double, ratio);
    const QList<char32_t> characters{U'\U0001F4C1', U'\U0001F4A1', U'\U0001F170', U'\u2B06',
                                     U'\u25B6',     U'\u23F8',     U'\u271B',     U'\u007F'};
    for (char32_t c : characters) {
        for (int points : {8, 9, 10, 11, 12}) {
            const double em = points * 4.0 / 3.0 * ratio;
            const PictographPicture* p = pictograph_picture(c, em);
            QVERIFY2(p, qPrintable(hex(c)));
            QVERIFY2(std::abs(p->em - em) < 0.05, qPrintable(hex(c)));
            QVERIFY(!p->image.isNull());
            QVERIFY(p->advance > em * 0.5 && p->advance < em * 1.6);
            QVERIFY(p->image.height() <= std::ceil(em * 1.3));
        }
        const PictographPicture* odd = pictograph_picture(c, 40.0 * ratio);
        QVERIFY(odd);
        QCOMPARE(odd->em, 40.0 * ratio);
    }
    QVERIFY(!pictograph_picture(U'A', 12.0));
}

void TestEditorPictographs::label_sized_as_qlabel_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QFont>("font");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<bool>("framed");
    QTest::newRow("caption") << QStringLiteral("BETÖLTÖTT BETŰKÉSZLET:") << ui_font(9, true)
                             << int(Qt::AlignLeft | Qt::AlignVCenter)
                             << QStringLiteral("QLabel { color: #888899; }") << false;
    QTest::newRow("two lines, padded, centred")
        << QStringLiteral("Tipp: Az Alapbetű gomb átmásolja az A-t az Á-ba,\ne-t az é-be stb.")
        << ui_font(8, false, true) << int(Qt::AlignCenter)
        << QStringLiteral("QLabel { padding: 4px 0px; }") << false;
    QTest::newRow("framed, right") << QStringLiteral("(1024 bájt, 128 karakter)") << ui_font(9)
                                   << int(Qt::AlignRight | Qt::AlignVCenter) << QString() << true;
}

// Without pictographs the label is exactly as large as a QLabel with the
// same text, font, alignment and style: the window keeps its layout.
void TestEditorPictographs::label_sized_as_qlabel() {
    QFETCH(QString, text);
    QFETCH(QFont, font);
    QFETCH(int, alignment);
    QFETCH(QString, sheet);
    QFETCH(bool, framed);
    const auto set_up = [&](QLabel& l, const QFont& f) {
        l.setFont(f);
        l.setAlignment(Qt::Alignment(alignment));
        l.setStyleSheet(sheet);
        if (framed)
            l.setFrameShape(QFrame::Box);
    };
    QLabel plain(text);
    PictographLabel ours(text);
    set_up(plain, font);
    set_up(ours, font);
    QCOMPARE(ours.sizeHint(), plain.sizeHint());
    QCOMPARE(ours.minimumSizeHint(), plain.minimumSizeHint());

    // A later text, and then a later font, are measured anew, as a label
    // made with them measures them.
    const QString later = text + QStringLiteral(" és még");
    ours.setText(later);
    PictographLabel made_with_text(later);
    set_up(made_with_text, font);
    QCOMPARE(ours.sizeHint(), made_with_text.sizeHint());
    QFont larger = font;
    larger.setPointSize(font.pointSize() + 3);
    ours.setFont(larger);
    PictographLabel made_with_font(later);
    set_up(made_with_font, larger);
    QCOMPARE(ours.sizeHint(), made_with_font.sizeHint());
    QVERIFY(ours.sizeHint().height() > plain.sizeHint().height());
}

// A button's size follows its text and its font, pictograph and all.
void TestEditorPictographs::button_follows_its_text_and_font() {
    SymbolButton button(QStringLiteral("📋 Másol"));
    button.setFont(ui_font(9));
    const QSize first = button.sizeHint();
    button.setText(QStringLiteral("📋 Másol ide"));
    const QSize longer = button.sizeHint();
    QVERIFY2(longer.width() > first.width(), qPrintable(QString::number(longer.width())));
    QCOMPARE(longer.height(), first.height());
    button.setFont(ui_font(14));
    const QSize larger = button.sizeHint();
    QVERIFY(larger.width() > longer.width());
    QVERIFY(larger.height() > longer.height());
}

// The play and pause signs are white on the green and the red button, not
// the emoji font's orange squares.
void TestEditorPictographs::play_and_pause_in_the_text_colour() {
    EditorHarness h;
    TVCFontEditor& e = h.start();
    h.show();
    auto* pause = widget<QPushButton>(e, "btn_pause");
    for (bool running : {false, true}) {
        if (running)
            scroller(e)->toggle_scroller();
        QTest::qWait(0);
        const QImage image = pause->grab().toImage();
        // The pictograph's part of the button: left of the text's first letter.
        const int sign_end =
            image.width() / 2 -
            QFontMetrics(pause->font()).horizontalAdvance(pause->text().mid(1)) / 2;
        const QImage sign = image.copy(0, 0, std::max(1, sign_end), image.height());
        QCOMPARE(pixels_near(sign, QColor(0xf4, 0x90, 0x0c), 80), 0); // the emoji's orange
        QVERIFY2(pixels_near(sign, Qt::white) >= 6, qPrintable(pause->text()));
    }
}

// The 🅰 of the hint is the same red picture as the one on its button.
void TestEditorPictographs::base_letter_alike_on_button_and_hint() {
    EditorHarness h;
    TVCFontEditor& e = h.start();
    h.show();
    const QColor red(0xf0, 0x40, 0x40);
    auto* button = widget<QPushButton>(e, "btn_base_letter");
    QLabel* hint = nullptr;
    for (QLabel* l : e.window()->findChildren<QLabel*>())
        if (l->text().contains(QChar(0xD83C)))
            hint = l;
    QVERIFY(hint);
    QVERIFY(pixels_near(button->grab().toImage(), red, 90) >= 6);
    QVERIFY(pixels_near(hint->grab().toImage(), red, 90) >= 6);
}

// Slot 95 (DEL, which no typeface draws) shows its picture in the label
// colour under its thumbnail; its text stays U+007F.
void TestEditorPictographs::slot_95_shows_a_picture() {
    EditorHarness h;
    TVCFontEditor& e = h.start();
    h.show();
    QAbstractButton* del = char_table(e)->buttons().at(95);
    QCOMPARE(del->text(), QString(QChar(0x7F)));
    const QImage image = del->grab().toImage();
    const QImage label_band =
        image.copy(0, image.height() / 2 + 2, image.width(), image.height() / 2 - 4);
    const QColor label_colour = del->palette().color(QPalette::ButtonText);
    QVERIFY(pixels_near(label_band, label_colour, 60) >= 4);
}

// A shown and painted window, with the shipped icon, has opened no colour
// emoji font and loaded no image plugin but the icon's.
void TestEditorPictographs::no_emoji_font_nor_image_plugin_opened() {
#ifndef Q_OS_LINUX
    QSKIP("reads /proc/self/maps");
#else
    EditorHarness h;
    QVERIFY(QFile::copy(QStringLiteral(TVC_SHIPPED_DIR "/app_icon.ico"),
                        QDir(h.exe_dir).filePath(QStringLiteral("app_icon.ico"))));
    TVCFontEditor& e = h.start();
    QVERIFY(!e.window()->windowIcon().isNull());
    h.show();
    scroller(e)->toggle_scroller();
    e.window()->grab();
    QFile maps(QStringLiteral("/proc/self/maps"));
    QVERIFY(maps.open(QIODevice::ReadOnly));
    const QString mapped = QString::fromLatin1(maps.readAll());
    QVERIFY(!mapped.contains(QLatin1String("Emoji"), Qt::CaseInsensitive));
    for (const QString& line : mapped.split(QLatin1Char('\n')))
        if (line.contains(QLatin1String("imageformats/")))
            QVERIFY2(line.contains(QLatin1String("libqico")), qPrintable(line));
    QVERIFY(mapped.contains(QLatin1String("DejaVuSans")) ||
            mapped.contains(QLatin1String("segoeui"), Qt::CaseInsensitive));
#endif
}

QTEST_MAIN(TestEditorPictographs)
#include "test_editor_pictographs.moc"
