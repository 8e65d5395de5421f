// Reading the scroll-text markup: the decoding table, the scan and its order
// of rules, and counting in code points.

#include "model/slot_tables.h"
#include "scroller/scroll_markup.h"
#include "scroller/scroller_frame.h"

#include <QStringList>
#include <QTest>

using namespace tvc;

namespace {

// "ink 2, glyph 33, swallowed" - readable in a failure message.
QString describe(const std::vector<ScrollItem>& items) {
    // A failed comparison then prints both item lists as text, which a vector of structs would not
    // do by itself.
    QStringList parts;
    for (const ScrollItem& item : items) {
        switch (item.kind) {
        case ScrollItem::Kind::Ink:
            parts << QStringLiteral("ink %1").arg(item.value);
            break;
        // A swallowed pair draws nothing and sets nothing, so no value is shown for it.
        case ScrollItem::Kind::Swallowed:
            parts << QStringLiteral("swallowed");
            break;
        case ScrollItem::Kind::Glyph:
            parts << QStringLiteral("glyph %1").arg(item.value);
            break;
        }
    }
    return parts.join(QStringLiteral(", "));
}

// Shares its name with a test slot below, so inside the class it has to be called as `::scan`.
std::vector<ScrollItem> scan(const QString& text) {
    return scan_scroll_text(to_code_points(text));
}

} // namespace

// Each `_data` slot supplies the rows for the test of the same name. The tests reach from single
// characters through whole texts to the built-in text.
class TestScrollMarkup : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void decode_char_to_slot_data();
    void decode_char_to_slot();
    void accented_letters_decode_to_their_own_slot();
    void scan_data();
    void scan();
    void code_points_data();
    void code_points();
    void default_text_counts();
};

void TestScrollMarkup::decode_char_to_slot_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("slot");
    // From blank to DEL the slot is the character code less 32: A is 65 - 32 = 33 and DEL is 127 -
    // 32 = 95.
    QTest::newRow("blank") << " " << 0;
    QTest::newRow("capital A") << "A" << 33;
    QTest::newRow("caret") << "^" << 62;
    QTest::newRow("tilde") << "~" << 94;
    QTest::newRow("backslash") << "\\" << 60;
    QTest::newRow("DEL") << QString(QChar(0x7f)) << 95;
    QTest::newRow("o double acute") << QString::fromUtf8("ő") << 101;
    // A tilde or a backslash before o, u, O or U stands for the double-acute letter, so both
    // spellings and the letter itself share a slot.
    QTest::newRow("~o") << "~o" << 101;
    QTest::newRow("\\o") << "\\o" << 101;
    QTest::newRow("~u") << "~u" << 104;
    QTest::newRow("\\O") << "\\O" << 110;
    QTest::newRow("U double acute") << QString::fromUtf8("Ű") << 113;
    QTest::newRow("~U") << "~U" << 113;
    QTest::newRow("\\U") << "\\U" << 113;
    // These look like the Hungarian letters but are other characters. They get slot 0, the same as
    // a blank, so the result alone does not tell an unknown character from a space.
    QTest::newRow("o tilde U+00F5") << QString::fromUtf8("õ") << 0;
    QTest::newRow("u circumflex U+00FB") << QString::fromUtf8("û") << 0;
    QTest::newRow("o circumflex U+00F4") << QString::fromUtf8("ô") << 0;
    QTest::newRow("tab") << "\t" << 0;
    QTest::newRow("U+0080") << QString(QChar(0x80)) << 0;
    // One code point but two UTF-16 units, so it must be converted before it is looked up.
    QTest::newRow("outside the BMP") << QString::fromUtf8("😀") << 0;
    // Two characters that form no digraph also give 0; splitting them into two glyphs is left to
    // the scan.
    QTest::newRow("two plain characters") << "~a" << 0;
    QTest::newRow("digraph with e") << "~e" << 0;
}

void TestScrollMarkup::decode_char_to_slot() {
    QFETCH(QString, text);
    QFETCH(int, slot);
    // Qualified because the test slot of the same name hides the function inside the class.
    QCOMPARE(tvc::decode_char_to_slot(to_code_points(text)), slot);
}

// The table and the slot names are written separately; they must agree on
// where each accented letter lives.
void TestScrollMarkup::accented_letters_decode_to_their_own_slot() {
    for (int slot = FIRST_HUN_SLOT; slot < FIRST_ICON_SLOT; ++slot)
        QCOMPARE(tvc::decode_char_to_slot(to_code_points(SLOT_NAMES[slot])), slot);
    // Both spellings are checked by name rather than by number, so a slot moved in only one of the
    // two tables is noticed.
    QCOMPARE(SLOT_NAMES[tvc::decode_char_to_slot(U"~o")], QString::fromUtf8("ő"));
    QCOMPARE(SLOT_NAMES[tvc::decode_char_to_slot(U"\\u")], QString::fromUtf8("ű"));
    QCOMPARE(SLOT_NAMES[tvc::decode_char_to_slot(U"~O")], QString::fromUtf8("Ő"));
    QCOMPARE(SLOT_NAMES[tvc::decode_char_to_slot(U"\\U")], QString::fromUtf8("Ű"));
}

void TestScrollMarkup::scan_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("items");
    // Seven characters give five glyphs, as each ~O is one: S is 83 - 32 = 51, Z is 58 and L is
    // 44.
    QTest::newRow("SZ~OL~O") << "SZ~OL~O"
                             << "glyph 51, glyph 58, glyph 110, glyph 44, glyph 110";
    QTest::newRow("M~UKÖDNEK") << QString::fromUtf8("M~UKÖDNEK")
                               << "glyph 45, glyph 113, glyph 43, glyph 109, glyph 36, glyph 46, "
                                  "glyph 37, glyph 43";
    // The three fates of a caret in one text: with a digit from 1 to 3 it sets the ink, with
    // another character both vanish, and at the very end it is drawn as glyph 62.
    QTest::newRow("^2AB^x^") << "^2AB^x^"
                             << "ink 2, glyph 33, glyph 34, swallowed, glyph 62";
    QTest::newRow("^1^2") << "^1^2"
                          << "ink 1, ink 2";
    QTest::newRow("^3 then text") << "^3A"
                                  << "ink 3, glyph 33";
    // The caret rule comes before the digraph rule. The tilde is used up, so o stands alone as 111
    // - 32 = 79 and not as ő.
    QTest::newRow("caret swallows a tilde") << "^~o"
                                            << "swallowed, glyph 79";
    // The second caret is consumed by the first and can no longer start a colour code, so 1 is
    // drawn as 49 - 32 = 17.
    QTest::newRow("caret swallows a caret") << "^^1"
                                            << "swallowed, glyph 17";
    QTest::newRow("caret swallows a blank") << "^ A"
                                            << "swallowed, glyph 33";
    QTest::newRow("caret swallows a backslash") << "^\\o"
                                                << "swallowed, glyph 79";
    // Only 1, 2 and 3 are inks; the digits on either side are swallowed like any other character.
    QTest::newRow("^0 and ^4 do nothing") << "^0^4"
                                          << "swallowed, swallowed";
    QTest::newRow("caret alone") << "^"
                                 << "glyph 62";
    QTest::newRow("caret last") << "A^"
                                << "glyph 33, glyph 62";
    QTest::newRow("colour code alone") << "^1"
                                       << "ink 1";
    QTest::newRow("tilde before a") << "~a"
                                    << "glyph 94, glyph 65";
    // The first tilde finds no partner and is drawn, and the scan moves on by one character only,
    // so the second can still pair with o.
    QTest::newRow("two tildes then o") << "~~o"
                                       << "glyph 94, glyph 101";
    QTest::newRow("backslash before e") << "\\e"
                                        << "glyph 60, glyph 69";
    QTest::newRow("tilde last") << "A~"
                                << "glyph 33, glyph 94";
    QTest::newRow("backslash digraphs") << "\\o\\u\\O\\U"
                                        << "glyph 101, glyph 104, glyph 110, glyph 113";
    // The scan does not compose: o stays 79 and the combining accent becomes a blank of its own.
    QTest::newRow("combining accent") << QString::fromUtf8("o\u030B") << "glyph 79, glyph 0";
    QTest::newRow("outside the BMP") << QString::fromUtf8("A😀B") << "glyph 33, glyph 0, glyph 34";
    // The caret takes a whole code point. Taking one UTF-16 unit would leave half a surrogate pair
    // behind as an extra glyph.
    QTest::newRow("caret swallows a whole astral character")
        << QString::fromUtf8("^😀A") << "swallowed, glyph 33";
    QTest::newRow("control characters") << QString::fromUtf8("\t\x7f") << "glyph 0, glyph 95";
    QTest::newRow("empty") << ""
                           << "";
}

void TestScrollMarkup::scan() {
    QFETCH(QString, text);
    QFETCH(QString, items);
    QCOMPARE(describe(::scan(text)), items);
}

void TestScrollMarkup::code_points_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("count");
    QTest::newRow("ASCII") << "abc" << 3;
    QTest::newRow("accented letters") << QString::fromUtf8("őű") << 2;
    QTest::newRow("surrogate pair") << QString::fromUtf8("a😀b") << 3;
    // An unpaired surrogate counts as one code point and must not take the following a with it.
    QTest::newRow("lone high surrogate") << QString(QChar(0xD83D)) + "a" << 2;
    QTest::newRow("lone low surrogate last") << "a" + QString(QChar(0xDE00)) << 2;
}

void TestScrollMarkup::code_points() {
    QFETCH(QString, text);
    QFETCH(int, count);
    QCOMPARE(static_cast<int>(to_code_points(text).size()), count);
}

void TestScrollMarkup::default_text_counts() {
    const std::u32string text = to_code_points(default_scroll_text());
    // The exact count matters because the scroll period is derived from it, so an edit to the
    // default text has to update these numbers.
    QCOMPARE(static_cast<int>(text.size()), 172);
    QVERIFY(default_scroll_text().startsWith(QStringLiteral("^1 ")));
    QVERIFY(default_scroll_text().endsWith(QStringLiteral("! *** ")));
    int inks = 0, glyphs = 0, swallowed = 0;
    for (const ScrollItem& item : scan_scroll_text(text)) {
        // Each comparison adds 0 or 1, so one pass counts all three kinds.
        inks += item.kind == ScrollItem::Kind::Ink;
        glyphs += item.kind == ScrollItem::Kind::Glyph;
        swallowed += item.kind == ScrollItem::Kind::Swallowed;
    }
    QCOMPARE(inks, 4);
    QCOMPARE(swallowed, 0);
    QCOMPARE(glyphs, 159);
    // Every character not in a colour code belongs to a glyph item; the
    // surplus is the second character of each digraph.
    QCOMPARE(172 - 2 * inks - glyphs, 5);
}

QTEST_GUILESS_MAIN(TestScrollMarkup)
#include "test_scroll_markup.moc"
