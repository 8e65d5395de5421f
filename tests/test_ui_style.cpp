// The typefaces the window asks for: never a family that is not installed
// (Qt's Windows font engine crashes falling back from a missing one), in the
// order wanted, spelt as installed; and the application's style, whose one
// icon of its own is the platform style's.

#include "widgets/app_style.h"
#include "widgets/symbol_button.h"
#include "widgets/ui_style.h"

#include <QFontDatabase>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTest>

#include <memory>

using namespace tvc;

class TestUiStyle : public QObject {
    Q_OBJECT

private slots:
    void present_families_data();
    void present_families();
    void fonts_name_only_installed_families();
    void app_style_extension_icon_data();
    void app_style_extension_icon();
};

void TestUiStyle::present_families_data() {
    QTest::addColumn<QStringList>("wanted");
    QTest::addColumn<QStringList>("available");
    QTest::addColumn<QStringList>("present");

    const QStringList windows{"Arial", "Consolas", "Segoe UI", "Segoe UI Emoji", "Tahoma"};
    const QStringList wine{"DejaVu Sans", "DejaVu Sans Mono", "Tahoma", "Wingdings"};
    QTest::newRow("Windows has the first choice")
        << QStringList{"Segoe UI", "DejaVu Sans"} << windows << QStringList{"Segoe UI"};
    QTest::newRow("the stand-in where the first is missing")
        << QStringList{"Segoe UI", "DejaVu Sans"} << wine << QStringList{"DejaVu Sans"};
    QTest::newRow("neither: the default family")
        << QStringList{"Consolas", "DejaVu Sans Mono"} << QStringList{"Tahoma"} << QStringList{};
    QTest::newRow("the wanted order, not the installed one")
        << QStringList{"Segoe UI Emoji", "Arial"} << windows
        << QStringList{"Segoe UI Emoji", "Arial"};
    QTest::newRow("spelt as installed, once")
        << QStringList{"dejavu sans", "DejaVu Sans"} << wine << QStringList{"DejaVu Sans"};
    QTest::newRow("a prefix is not the family") << QStringList{"DejaVu"} << wine << QStringList{};
}

void TestUiStyle::present_families() {
    QFETCH(QStringList, wanted);
    QFETCH(QStringList, available);
    QFETCH(QStringList, present);
    QCOMPARE(tvc::present_families(wanted, available), present);
}

// What the window really asks for here, whatever this machine has installed.
void TestUiStyle::fonts_name_only_installed_families() {
    const QStringList installed = QFontDatabase::families();
    SymbolButton button(QStringLiteral("📁 Megnyitás"));
    button.setFont(ui_font(9, true));
    const QList<QFont> fonts{ui_font(10), ui_font(8, true, true), mono_font(10),
                             button.symbol_font()};
    for (const QFont& font : fonts)
        for (const QString& family : font.families())
            QVERIFY2(installed.contains(family), qPrintable(family));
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
