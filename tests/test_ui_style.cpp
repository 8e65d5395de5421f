// The typefaces the window asks for: never a family that is not installed
// (Qt's Windows font engine crashes falling back from a missing one), in the
// order wanted, spelt as installed.

#include "widgets/symbol_button.h"
#include "widgets/ui_style.h"

#include <QFontDatabase>
#include <QTest>

using namespace tvc;

class TestUiStyle : public QObject {
    Q_OBJECT

private slots:
    void present_families_data();
    void present_families();
    void fonts_name_only_installed_families();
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

QTEST_MAIN(TestUiStyle)
#include "test_ui_style.moc"
