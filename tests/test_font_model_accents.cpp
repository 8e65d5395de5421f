// The two accent commands of the model: what each records, changes, says and
// asks the window to redraw.

#include "model/font_model.h"

#include <QTest>

using namespace tvc;

Q_DECLARE_METATYPE(tvc::FontChange::Redraw)

namespace {

constexpr int SLOT_O = 79, SLOT_U = 85, SLOT_O_ACUTE = 99, SLOT_O_DOUBLE = 101;

const Glyph kO = {0, 0, 0x7C, 0xC6, 0xC6, 0xC6, 0x7C, 0};
const Glyph kU = {0, 0, 0xCC, 0xCC, 0xCC, 0xCC, 0x76, 0};
const Glyph kOAcute = {0x0C, 0x18, 0x7C, 0xC6, 0xC6, 0xC6, 0x7C, 0};

// A font with o, u and ó: the other sixteen accented letters are missing,
// and those on A E I (their base letters blank) cannot be composed.
FontModel model_selecting(int slot) {
    FontData f{};
    set_glyph_at(f, SLOT_O, kO);
    set_glyph_at(f, SLOT_U, kU);
    set_glyph_at(f, SLOT_O_ACUTE, kOAcute);
    FontModel m;
    m.replace_font(f);
    m.select(slot);
    return m;
}

} // namespace

class TestFontModelAccents : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void composing_the_selected_letter();
    void nothing_to_compose_on_the_selected_slot_data();
    void nothing_to_compose_on_the_selected_slot();
    void composing_every_missing_letter();
};

void TestFontModelAccents::composing_the_selected_letter() {
    FontModel m = model_selecting(SLOT_O_DOUBLE);
    const FontChange c = m.compose_current_accent();
    QCOMPARE(c.redraw, FontChange::Redraw::Glyphs);
    QCOMPARE(c.thumbnails, std::vector<int>{SLOT_O_DOUBLE});
    QCOMPARE(*c.status, QStringLiteral("Ékezetes betű összerakva: 'ő' (Slot 101) = 'o' + két "
                                       "vessző, a betűkészlet saját ékezetével."));
    const Glyph expected = {0x66, 0xCC, 0x7C, 0xC6, 0xC6, 0xC6, 0x7C, 0};
    QCOMPARE(m.glyph(SLOT_O_DOUBLE), expected);
    QCOMPARE(m.undo_stack().size(), std::size_t{1});
    // A letter that is there is composed again when asked, from the others.
    m.select(SLOT_O_ACUTE);
    m.compose_current_accent();
    QCOMPARE(m.undo_stack().size(), std::size_t{2});
    m.undo_edit();
    QCOMPARE(m.glyph(SLOT_O_ACUTE), kOAcute);
    m.undo_edit();
    QCOMPARE(m.glyph(SLOT_O_DOUBLE), Glyph{});
}

void TestFontModelAccents::nothing_to_compose_on_the_selected_slot_data() {
    QTest::addColumn<int>("slot");
    QTest::addColumn<QString>("message");
    QTest::newRow("a plain letter")
        << SLOT_O << QStringLiteral("Ez a karakter nem ékezetes betű, nincs mit összerakni.");
    QTest::newRow("an icon") << 114
                             << QStringLiteral("Ez a karakter nem ékezetes betű, nincs mit "
                                               "összerakni.");
    QTest::newRow("á with a blank a")
        << 96
        << QStringLiteral("Az alapbetű 'a' (Slot 65) üres, az ékezetes betű nem rakható össze.");
}

void TestFontModelAccents::nothing_to_compose_on_the_selected_slot() {
    QFETCH(int, slot);
    QFETCH(QString, message);
    FontModel m = model_selecting(slot);
    const FontData before = m.font_data();
    const FontChange c = m.compose_current_accent();
    QCOMPARE(c.redraw, FontChange::Redraw::Nothing);
    QCOMPARE(*c.status, message);
    QVERIFY(m.font_data() == before);
    QVERIFY(m.undo_stack().empty());
}

void TestFontModelAccents::composing_every_missing_letter() {
    FontModel m = model_selecting(SLOT_O);
    const FontData before = m.font_data();
    const FontChange c = m.compose_missing_accents();
    const std::vector<int> filled = {100, 101, 102, 103, 104};
    QCOMPARE(c.redraw, FontChange::Redraw::Glyphs);
    QCOMPARE(c.thumbnails, filled);
    QCOMPARE(*c.status, QStringLiteral("Összerakva 5 ékezetes betű: ö ő ú ü ű"));
    QCOMPARE(m.glyph(SLOT_O_ACUTE), kOAcute);
    QCOMPARE(m.undo_stack().size(), std::size_t{1});
    // The second time only the letters whose base letters are blank are
    // missing: nothing is recorded.
    const FontData composed = m.font_data();
    QCOMPARE(*m.compose_missing_accents().status,
             QStringLiteral("A hiányzó ékezetes betűk nem rakhatók össze: üresek az alapbetűik."));
    QCOMPARE(m.undo_stack().size(), std::size_t{1});
    QVERIFY(m.font_data() == composed);
    m.undo_edit();
    QVERIFY(m.font_data() == before);
    // A font with every accented letter: nothing to do.
    FontData full{};
    full.fill(0x18);
    m.replace_font(full);
    QCOMPARE(*m.compose_missing_accents().status,
             QStringLiteral("Minden ékezetes betű megvan, nincs mit összerakni."));
    QVERIFY(m.font_data() == full);
}

QTEST_GUILESS_MAIN(TestFontModelAccents)
#include "test_font_model_accents.moc"
