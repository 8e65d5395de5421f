// A label laid out once draws the pixels QPainter::drawText draws for the
// same text centred in the same band: the character table's buttons use it
// in place of drawText, and their picture must not move by a pixel.

#include "widgets/laid_out_label.h"
#include "widgets/ui_style.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QTest>

using namespace tvc;

namespace {

// The band drawn into a picture of the given device pixel ratio, on a dark
// button background, once by `draw`.
template <typename Draw>
QImage band_picture(const QRect& band, const QFont& font, double ratio, Draw draw) {
    const QSize logical = band.size() + QSize(8, 8);
    QImage img((QSizeF(logical) * ratio).toSize(), QImage::Format_RGB32);
    img.setDevicePixelRatio(ratio);
    img.fill(QColor(0x25, 0x25, 0x28));
    QPainter p(&img);
    p.setFont(font);
    p.setPen(QColor(0xff, 0xe0, 0x33));
    draw(p, band.translated(4, 4));
    return img;
}

} // namespace

class TestLaidOutLabel : public QObject {
    Q_OBJECT

private slots:
    void draws_as_draw_text_data();
    void draws_as_draw_text();
    void follows_a_new_text_font_and_band();
    void sizes_as_font_metrics_data();
    void sizes_as_font_metrics();
};

void TestLaidOutLabel::draws_as_draw_text_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QSize>("band");
    QTest::addColumn<double>("ratio");
    // Odd and even band sizes put the line on half pixels; a band smaller
    // than the text clips it.
    QTest::newRow("letter, even band") << "A" << QSize(56, 26) << 1.0;
    QTest::newRow("letter, odd band") << "A" << QSize(57, 27) << 1.0;
    QTest::newRow("word") << "SPC" << QSize(55, 25) << 1.0;
    QTest::newRow("accented capital") << QString::fromUtf8("Ű") << QSize(56, 25) << 1.0;
    QTest::newRow("arrow pictograph") << QString::fromUtf8("▲") << QSize(56, 26) << 1.0;
    QTest::newRow("ampersand") << "&" << QSize(56, 26) << 1.0;
    QTest::newRow("clipped") << "SPC" << QSize(14, 9) << 1.0;
    QTest::newRow("ratio 1.5") << "g" << QSize(57, 27) << 1.5;
    QTest::newRow("ratio 2") << "SPC" << QSize(55, 25) << 2.0;
}

void TestLaidOutLabel::draws_as_draw_text() {
    QFETCH(QString, text);
    QFETCH(QSize, band);
    QFETCH(double, ratio);
    const QFont font = ui_font(10, true);
    const QRect area(QPoint(0, 0), band);
    const QImage expected = band_picture(area, font, ratio, [&](QPainter& p, const QRect& r) {
        p.drawText(r, Qt::AlignCenter, text);
    });
    LaidOutLabel label;
    const auto laid_out = [&](QPainter& p, const QRect& r) { label.draw(p, r, text); };
    QCOMPARE(band_picture(area, font, ratio, laid_out), expected);
    // Drawn again from the kept layout.
    QCOMPARE(band_picture(area, font, ratio, laid_out), expected);
}

// One label object asked for other texts, fonts and bands draws each as
// drawText does, not the layout it kept.
void TestLaidOutLabel::follows_a_new_text_font_and_band() {
    LaidOutLabel label;
    const QRect area(0, 0, 56, 26);
    const struct {
        QString text;
        QFont font;
        QRect band;
    } steps[] = {
        {QStringLiteral("A"), ui_font(10, true), area},
        {QStringLiteral("B"), ui_font(10, true), area},
        {QStringLiteral("B"), ui_font(8, true), area},
        {QStringLiteral("B"), ui_font(8, true), QRect(0, 0, 40, 31)},
    };
    for (const auto& step : steps) {
        const QImage expected =
            band_picture(step.band, step.font, 1.0, [&](QPainter& p, const QRect& r) {
                p.drawText(r, Qt::AlignCenter, step.text);
            });
        const QImage drawn =
            band_picture(step.band, step.font, 1.0,
                         [&](QPainter& p, const QRect& r) { label.draw(p, r, step.text); });
        QCOMPARE(drawn, expected);
    }
}

void TestLaidOutLabel::sizes_as_font_metrics_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QFont>("font");
    QTest::newRow("letter") << "A" << ui_font(10, true);
    QTest::newRow("word") << "SPC" << ui_font(10, true);
    QTest::newRow("descender, small") << "g" << ui_font(8);
    QTest::newRow("accented capital") << QString::fromUtf8("Ű") << ui_font(10, true);
    QTest::newRow("arrow pictograph") << QString::fromUtf8("▲") << ui_font(10, true);
    QTest::newRow("ampersand") << "&" << ui_font(12, true);
}

// The size a button takes from its label is the font metrics' own, and the
// layout made for it then draws as drawText does.
void TestLaidOutLabel::sizes_as_font_metrics() {
    QFETCH(QString, text);
    QFETCH(QFont, font);
    QImage device(8, 8, QImage::Format_RGB32);
    LaidOutLabel label;
    QCOMPARE(label.size(font, &device, text), QFontMetrics(font, &device).size(0, text));
    const QRect area(0, 0, 57, 27);
    const QImage expected = band_picture(area, font, 1.0, [&](QPainter& p, const QRect& r) {
        p.drawText(r, Qt::AlignCenter, text);
    });
    QCOMPARE(
        band_picture(area, font, 1.0, [&](QPainter& p, const QRect& r) { label.draw(p, r, text); }),
        expected);
}

QTEST_MAIN(TestLaidOutLabel)
#include "test_laid_out_label.moc"
