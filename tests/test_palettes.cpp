// The five display palettes and their lookup.

#include "model/palettes.h"

#include <QTest>

using namespace tvc;

class TestPalettes : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void table_order_and_colours_data();
    void table_order_and_colours();
    void unknown_name_gives_the_default();
};

// The name is both what is displayed and the key of the lookup, so changing one in the table
// changes what palette_named finds. Colours are compared as text, so the hex digits must be lower
// case.
void TestPalettes::table_order_and_colours_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("background");
    QTest::addColumn<QString>("ink2");
    QTest::addColumn<QString>("ink3");
    QTest::newRow("default") << 0 << QString::fromUtf8("Alapértelmezett (Zöld, Sárga, Fehér)")
                             << "#000000"
                             << "#e6e600"
                             << "#ffffff";
    QTest::newRow("cyan") << 1 << QString::fromUtf8("Retro Cián / Magenta") << "#000000"
                          << "#dc00dc"
                          << "#ffffff";
    QTest::newRow("fire") << 2 << QString::fromUtf8("Parázs / Tűz") << "#000000"
                          << "#f0b400"
                          << "#ffffc8";
    QTest::newRow("mono green") << 3 << QString::fromUtf8("Monokróm Zöld") << "#001400"
                                << "#00c800"
                                << "#64ff64";
    QTest::newRow("mono amber") << 4 << QString::fromUtf8("Monokróm Borostyán") << "#140a00"
                                << "#dc8200"
                                << "#ffc832";
}

void TestPalettes::table_order_and_colours() {
    QFETCH(int, index);
    QFETCH(QString, name);
    QFETCH(QString, background);
    QFETCH(QString, ink2);
    QFETCH(QString, ink3);
    QCOMPARE(palette_display_name(TVC_PALETTES[index]), name);
    const Palette& p = palette_named(name);
    // Compares addresses: the lookup must return the table's own entry, not an equal one stored
    // elsewhere.
    QCOMPARE(&p, &TVC_PALETTES[index]);
    QCOMPARE(colour_hex(p.colours[0]), background);
    // The columns cover colours 0, 2 and 3. Colour 1 is checked for the default palette only, in
    // the next test.
    QCOMPARE(colour_hex(p.colours[2]), ink2);
    QCOMPARE(colour_hex(p.colours[3]), ink3);
}

void TestPalettes::unknown_name_gives_the_default() {
    // An unknown name is no error: it falls back to entry 0, so the default has to stay first in
    // the table.
    QCOMPARE(&palette_named(QStringLiteral("nincs ilyen")), &TVC_PALETTES[0]);
    QCOMPARE(colour_hex(TVC_PALETTES[0].colours[1]), QStringLiteral("#00c800"));
}

// Runs with a core application only, so no display is needed.
QTEST_GUILESS_MAIN(TestPalettes)
#include "test_palettes.moc"
