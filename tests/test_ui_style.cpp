// The typefaces the window asks for, with their stand-ins; and the
// application's style, whose one icon of its own is the platform style's.

#include "widgets/app_style.h"
#include "widgets/ui_style.h"

#include <QFontInfo>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTest>

#include <memory>

using namespace tvc;

class TestUiStyle : public QObject {
    Q_OBJECT

private slots:
    void fonts_fall_back_to_their_stand_ins_data();
    void fonts_fall_back_to_their_stand_ins();
    void app_style_extension_icon_data();
    void app_style_extension_icon();
};

// Where "Segoe UI" and "Consolas" are missing (here, on Linux), the fonts
// the window asks for by those names come out in their stand-ins.
void TestUiStyle::fonts_fall_back_to_their_stand_ins_data() {
    QTest::addColumn<QFont>("font");
    QTest::addColumn<QString>("asked");
    QTest::addColumn<QString>("stand_in");
    QTest::newRow("ui") << ui_font(9, true) << "Segoe UI"
                        << "DejaVu Sans";
    QTest::newRow("ui italic") << ui_font(8, false, true) << "Segoe UI"
                               << "DejaVu Sans";
    QTest::newRow("mono") << mono_font(10) << "Consolas"
                          << "DejaVu Sans Mono";
    QTest::newRow("by name alone") << QFont(QStringLiteral("Consolas")) << "Consolas"
                                   << "DejaVu Sans Mono";
}

void TestUiStyle::fonts_fall_back_to_their_stand_ins() {
    QFETCH(QFont, font);
    QFETCH(QString, asked);
    QFETCH(QString, stand_in);
    install_font_substitutions();
    const QString family = QFontInfo(font).family();
    if (family == asked)
        QSKIP("the Windows typeface itself is installed here");
    QCOMPARE(family, stand_in);
}

void TestUiStyle::app_style_extension_icon_data() {
    QTest::addColumn<Qt::LayoutDirection>("direction");
    QTest::newRow("left to right") << Qt::LeftToRight;
    QTest::newRow("right to left") << Qt::RightToLeft;
}

// The icon the application's style reads itself is the platform style's, in
// every size and pixel.
void TestUiStyle::app_style_extension_icon() {
    QFETCH(Qt::LayoutDirection, direction);
    AppStyle app_style;
    std::unique_ptr<QStyle> platform(QStyleFactory::create(app_style.baseStyle()->name()));
    QVERIFY(platform);
    QStyleOption option;
    option.direction = direction;
    const QIcon ours = app_style.standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, &option);
    const QIcon theirs =
        platform->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, &option);
    QVERIFY(!theirs.availableSizes().isEmpty());
    QCOMPARE(ours.availableSizes(), theirs.availableSizes());
    for (const QSize& size : theirs.availableSizes())
        QCOMPARE(ours.pixmap(size).toImage(), theirs.pixmap(size).toImage());
}

QTEST_MAIN(TestUiStyle)
#include "test_ui_style.moc"
