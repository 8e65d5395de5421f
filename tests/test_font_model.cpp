// The editing model: which operation records which undo entry and when, what
// it changes, what it says and what it asks the window to redraw.

#include "model/font_model.h"

#include <QTest>

#include <functional>

using namespace tvc;

// QTest keeps the table values in QVariant, which needs both types registered before addColumn and
// QFETCH can use them. The macro has to stand outside any namespace, hence the full names.
Q_DECLARE_METATYPE(tvc::Glyph)
Q_DECLARE_METATYPE(tvc::FontChange::Redraw)

namespace {

using Operation = std::function<FontChange(FontModel&)>;

// Ties the short text used in the data tables to a call on the model. The tables hold the text
// because a string is easy to store in a column and to read in a failure message.
struct NamedOperation {
    const char* name;
    Operation run;
};

// Operations reachable from the menus and buttons, by name, so that the table
// rows below can refer to them.
const NamedOperation kOperations[] = {
    {"clear", [](FontModel& m) { return m.clear_glyph(); }},
    {"invert", [](FontModel& m) { return m.invert_glyph(); }},
    {"copy", [](FontModel& m) { return m.copy_glyph(); }},
    {"paste", [](FontModel& m) { return m.paste_glyph(); }},
    {"base", [](FontModel& m) { return m.copy_base_letter_to_current_glyph(); }},
    {"up", [](FontModel& m) { return m.shift_glyph(0, -1); }},
    {"right", [](FontModel& m) { return m.shift_glyph(1, 0); }},
    {"mirror_h", [](FontModel& m) { return m.mirror_horizontal(); }},
    {"mirror_v", [](FontModel& m) { return m.mirror_vertical(); }},
    {"center", [](FontModel& m) { return m.center_current_glyph(); }},
    {"bottom", [](FontModel& m) { return m.align_current_glyph_to_bottom(); }},
    {"all_lower", [](FontModel& m) { return m.align_all_lowercase_to_bottom(); }},
    {"all_upper", [](FontModel& m) { return m.align_all_uppercase_to_bottom(); }},
    {"all", [](FontModel& m) { return m.align_all_chars_to_bottom(); }},
};

// Searches the table from the top and runs the first match. A misspelt name in a data row ends the
// whole test program through qFatal, which does not return, so no value is needed after it.
FontChange run(FontModel& m, const QString& name) {
    for (const auto& op : kOperations)
        if (name == QLatin1String(op.name))
            return op.run(m);
    qFatal("unknown operation");
}

// A glyph is eight bytes, one per row from the top, with bit 7 as the leftmost column. kHigh moved
// down five rows is exactly kLow (rows 0 to 2 become 5 to 7), so the alignment tests can use one
// as input and the other as result. In kCentred, 0x18 lights columns 3 and 4 in rows 3 and 4,
// leaving three empty columns and three empty rows on either side.
const Glyph kHigh = {0x18, 0x24, 0x42, 0, 0, 0, 0, 0}; // lowest row 2
const Glyph kLow = {0, 0, 0, 0, 0, 0x18, 0x24, 0x42};  // touches row 7
const Glyph kCentred = {0, 0, 0, 0x18, 0x18, 0, 0, 0}; // a 2x2 block in the middle

// Gives a font that is blank except for one slot, with that slot selected. Since replace_font and
// select record nothing, the undo history is still empty on return, and the tests can count
// entries from zero.
FontModel model_with(int slot, const Glyph& g) {
    FontModel m;
    FontData f{};
    set_glyph_at(f, slot, g);
    m.replace_font(f);
    m.select(slot);
    return m;
}

bool is_full(const UndoEntry& e) {
    return std::holds_alternative<UndoFullEntry>(e);
}

// The expected messages contain accented Hungarian letters, so the literals are decoded as UTF-8.
// A Latin-1 conversion would turn each of those letters into two wrong characters.
QString u(const char* s) {
    return QString::fromUtf8(s);
}

} // namespace

class TestFontModel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void operations_data();
    void operations();
    void operation_effects_data();
    void operation_effects();
    void base_letter_slots_data();
    void base_letter_slots();
    void bulk_alignment_counts_and_redraws();
    void bulk_alignment_is_undone_at_once();
    void paste_survives_a_font_replacement();
    void set_pixel_records_on_every_call_inside_the_grid();
    void toggle_flips_and_clips();
    void undo_of_a_glyph_selects_its_slot();
    void undo_of_a_full_entry_keeps_the_selection();
    void undo_on_empty_history();
    void the_fifty_first_entry_drops_the_first();
    void entries_hold_copies();
    void undo_applies_to_a_replaced_font();
    void swap_exchanges_selects_and_records_one_full_entry();
    void redo_puts_back_what_undo_took_data();
    void redo_puts_back_what_undo_took();
    void a_new_edit_empties_the_redo_list();
    void undo_and_redo_walk_the_whole_bounded_history();
    void a_stroke_is_one_step_data();
    void a_stroke_is_one_step();
    void modified_follows_the_bytes_since_the_last_save();
};

// Row: which entry an operation records (none, char or full), its message and
// what it asks to redraw, for the selected glyph given.
void TestFontModel::operations_data() {
    QTest::addColumn<QString>("operation");
    QTest::addColumn<int>("slot");
    QTest::addColumn<Glyph>("glyph");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("message");
    QTest::addColumn<FontChange::Redraw>("redraw");
    using R = FontChange::Redraw;
    // Clearing does not look at whether anything will change: a blank glyph still costs one undo
    // step and one redraw.
    QTest::newRow("clear of a blank glyph still records")
        << "clear" << 40 << Glyph{} << "char" << u("Karakter [40] törölve.") << R::Glyphs;
    QTest::newRow("invert") << "invert" << 40 << kHigh << "char" << u("Karakter [40] invertálva.")
                            << R::Glyphs;
    QTest::newRow("copy records nothing, redraws nothing")
        << "copy" << 7 << kHigh << "none" << u("Karakter [7] vágólapra másolva.") << R::Nothing;
    // The status is compared through value_or(QString()), so an empty text in this column stands
    // for an operation that reports no message.
    QTest::newRow("paste with an empty clipboard is silent")
        << "paste" << 40 << kHigh << "none" << QString() << R::Nothing;
    // In the ASCII part of the set a slot is the character code minus 32, so slot 17 is the digit
    // '1' (49 - 32). Characters without a base letter are refused before an entry is recorded.
    QTest::newRow("base letter on a digit")
        << "base" << 17 << kHigh << "none" << u("Ehhez a karakterhez nincs hozzárendelt alapbetű.")
        << R::Nothing;
    QTest::newRow("base letter on the space")
        << "base" << 0 << kHigh << "none" << u("Ehhez a karakterhez nincs hozzárendelt alapbetű.")
        << R::Nothing;
    QTest::newRow("base letter on an icon")
        << "base" << 120 << kHigh << "none" << u("Ehhez a karakterhez nincs hozzárendelt alapbetű.")
        << R::Nothing;
    // The selected slot 101 holds kHigh while the base slot 79 is blank, so the copy wipes the
    // selected glyph. The entry must therefore hold kHigh, the bytes from before the copy.
    QTest::newRow("base letter on o double acute")
        << "base" << 101 << kHigh << "char"
        << u("Alapbetű 'o' (Slot 79) átmásolva ide: 'ő' (Slot 101)") << R::Glyphs;
    QTest::newRow("base letter on a symbol")
        << "base" << 5 << kHigh << "none" << u("Ehhez a karakterhez nincs hozzárendelt alapbetű.")
        << R::Nothing;
    QTest::newRow("shift") << "up" << 3 << kHigh << "char" << u("Karakter [3] körkörösen eltolva.")
                           << R::Glyphs;
    QTest::newRow("shift right, same message")
        << "right" << 3 << kHigh << "char" << u("Karakter [3] körkörösen eltolva.") << R::Glyphs;
    QTest::newRow("mirror horizontal of a blank glyph")
        << "mirror_h" << 3 << Glyph{} << "char" << u("Karakter [3] vízszintesen tükrözve.")
        << R::Glyphs;
    QTest::newRow("mirror vertical") << "mirror_v" << 3 << kHigh << "char"
                                     << u("Karakter [3] függőlegesen tükrözve.") << R::Glyphs;
    // Centring decides first and records afterwards: a blank glyph or one already in place leaves
    // no undo entry. Aligning to the bottom, further down, works the other way round.
    QTest::newRow("centre a blank glyph")
        << "center" << 3 << Glyph{} << "none" << u("A karakter üres, nem igazítható középre.")
        << R::Nothing;
    QTest::newRow("centre a centred glyph")
        << "center" << 3 << kCentred << "none" << u("A karakter már pontosan középre van igazítva.")
        << R::Nothing;
    QTest::newRow("centre") << "center" << 3 << kHigh << "char"
                            << u("Karakter [3] vízszintesen és függőlegesen középre igazítva.")
                            << R::Glyphs;
    QTest::newRow("bottom that moves")
        << "bottom" << 3 << kHigh << "char" << u("Kiválasztott karakter [3] az aljára csúsztatva.")
        << R::Glyphs;
    // The entry is recorded before it is known whether the glyph will move. A glyph that stays put
    // therefore adds an undo step although nothing is redrawn.
    QTest::newRow("bottom that moves nothing still records")
        << "bottom" << 3 << kLow << "char" << u("A karakter már az alján van vagy üres.")
        << R::Nothing;
    QTest::newRow("bottom of a blank glyph still records")
        << "bottom" << 3 << Glyph{} << "char" << u("A karakter már az alján van vagy üres.")
        << R::Nothing;
    QTest::newRow("all small letters, none moves")
        << "all_lower" << 70 << kLow << "full" << u("Minden kisbetű már az alsó alapvonalon volt.")
        << R::Nothing;
    // Slot 70 is 'f' (102 - 32). The other small letters are blank here, and a blank glyph does
    // not count as moved, so the message reports one.
    QTest::newRow("all small letters")
        << "all_lower" << 70 << kHigh << "full"
        << u("Sikeresen az aljára igazítva: 1 db kisbetű (a-z, á-ű)!") << R::Glyphs;
    // The only lit glyph belongs to a small letter, so the pass over the capitals finds nothing to
    // move. It records its full entry all the same.
    QTest::newRow("all capitals, a small letter does not count")
        << "all_upper" << 70 << kHigh << "full"
        << u("Minden nagybetű már az alsó alapvonalon volt.") << R::Nothing;
    // Slot 110 lies among the accented capitals, which have a range of their own away from A-Z.
    // The pass has to visit both ranges to find it.
    QTest::newRow("all capitals") << "all_upper" << 110 << kHigh << "full"
                                  << u("Sikeresen az aljára igazítva: 1 db nagybetű (A-Z, Á-Ű)!")
                                  << R::Glyphs;
    QTest::newRow("all characters")
        << "all" << 127 << kHigh << "full"
        << u("Sikeresen az aljára igazítva: 1 db karakter a teljes készletből!") << R::Glyphs;
    QTest::newRow("all characters, none moves")
        << "all" << 127 << Glyph{} << "full" << u("Minden karakter már az alsó alapvonalon volt.")
        << R::Nothing;
}

void TestFontModel::operations() {
    QFETCH(QString, operation);
    QFETCH(int, slot);
    QFETCH(Glyph, glyph);
    QFETCH(QString, entry);
    QFETCH(QString, message);
    QFETCH(FontChange::Redraw, redraw);

    FontModel m = model_with(slot, glyph);
    // Taken as a copy before the operation runs, because it serves three checks below: that a
    // refused operation changed no byte, that a full entry holds the earlier font, and that undo
    // restores it.
    const FontData before = m.font_data();
    const FontChange change = run(m, operation);

    QCOMPARE(change.status.value_or(QString()), message);
    QCOMPARE(change.redraw, redraw);
    // An operation that records nothing must also leave the font alone, since a change without an
    // entry could not be undone. There is nothing to take back, so the test ends here.
    if (entry == QLatin1String("none")) {
        QVERIFY(m.undo_stack().empty());
        QCOMPARE(m.font_data(), before);
        return;
    }
    QCOMPARE(int(m.undo_stack().size()), 1);
    // The kind of entry is checked before std::get reads it, because std::get throws when the
    // variant holds the other kind.
    QCOMPARE(is_full(m.undo_stack().newest()), entry == QLatin1String("full"));
    if (entry == QLatin1String("char")) {
        const auto& e = std::get<UndoCharEntry>(m.undo_stack().newest());
        QCOMPARE(e.slot, slot);
        QCOMPARE(e.bytes, glyph);
    } else {
        QCOMPARE(std::get<UndoFullEntry>(m.undo_stack().newest()).bytes, before);
    }
    // One changed glyph must ask for exactly its own thumbnail. The bulk operations are left out
    // because their list depends on which glyphs moved; bulk_alignment_counts_and_redraws covers
    // them.
    if (redraw == FontChange::Redraw::Glyphs && entry == QLatin1String("char"))
        QCOMPARE(change.thumbnails, std::vector<int>{slot});
    // Undo always puts the bytes back.
    m.undo_edit();
    QCOMPARE(m.font_data(), before);
}

// What the glyph edits do to the selected slot's bytes.
void TestFontModel::operation_effects_data() {
    QTest::addColumn<QString>("operation");
    QTest::addColumn<Glyph>("before");
    QTest::addColumn<Glyph>("after");
    QTest::newRow("clear") << "clear" << kHigh << Glyph{};
    QTest::newRow("invert blank") << "invert" << Glyph{}
                                  << Glyph{255, 255, 255, 255, 255, 255, 255, 255};
    // The shift wraps around: the top row 0x18 leaves at the top and comes back as row 7, while
    // the other rows move up by one.
    QTest::newRow("up") << "up" << kHigh << Glyph{0x24, 0x42, 0, 0, 0, 0, 0, 0x18};
    // The wrap works within each row as well. 0x01 has its rightmost pixel lit, which moves to the
    // left edge as 0x80; 0x81 becomes 0xC0, as its left pixel moves one column right and its right
    // pixel takes the freed edge.
    QTest::newRow("right") << "right" << Glyph{1, 0x81, 0, 0, 0, 0, 0, 0}
                           << Glyph{0x80, 0xC0, 0, 0, 0, 0, 0, 0};
    // Mirroring horizontally reverses the bits of each row, so 0xF0 becomes 0x0F and 0x01 becomes
    // 0x80. The glyph is lopsided on purpose of the check: kHigh is symmetrical and would look the
    // same afterwards.
    QTest::newRow("mirror h") << "mirror_h" << Glyph{0xF0, 1, 0, 0, 0, 0, 0, 0}
                              << Glyph{0x0F, 0x80, 0, 0, 0, 0, 0, 0};
    // Mirroring vertically reverses the order of the rows and leaves the bits within a row as they
    // are.
    QTest::newRow("mirror v") << "mirror_v" << kHigh << Glyph{0, 0, 0, 0, 0, 0x42, 0x24, 0x18};
    QTest::newRow("bottom") << "bottom" << kHigh << kLow;
}

void TestFontModel::operation_effects() {
    QFETCH(QString, operation);
    QFETCH(Glyph, before);
    QFETCH(Glyph, after);
    FontModel m = model_with(12, before);
    run(m, operation);
    QCOMPARE(m.glyph(12), after);
    // Nothing but the selected slot changes.
    FontData expected{};
    // The expected font is built from a blank one instead of from the result, so a stray write to
    // any other slot makes the comparison fail.
    set_glyph_at(expected, 12, after);
    QCOMPARE(m.font_data(), expected);
}

// An accented letter takes the plain letter of its own case, ő from o and Ű from U. A plain letter
// takes its other case, which lies 32 slots away, and this works in both directions: 33 from 65
// and 65 from 33.
void TestFontModel::base_letter_slots_data() {
    QTest::addColumn<int>("slot");
    QTest::addColumn<int>("base");
    QTest::addColumn<QString>("message");
    QTest::newRow("ő from o") << 101 << 79
                              << u("Alapbetű 'o' (Slot 79) átmásolva ide: 'ő' (Slot 101)");
    QTest::newRow("Ű from U") << 113 << 53
                              << u("Alapbetű 'U' (Slot 53) átmásolva ide: 'Ű' (Slot 113)");
    QTest::newRow("a from A") << 65 << 33
                              << u("Alapbetű 'A' (Slot 33) átmásolva ide: 'a' (Slot 65)");
    QTest::newRow("A from a") << 33 << 65
                              << u("Alapbetű 'a' (Slot 65) átmásolva ide: 'A' (Slot 33)");
    QTest::newRow("z from Z") << 90 << 58
                              << u("Alapbetű 'Z' (Slot 58) átmásolva ide: 'z' (Slot 90)");
}

void TestFontModel::base_letter_slots() {
    QFETCH(int, slot);
    QFETCH(int, base);
    QFETCH(QString, message);
    // The glyph is placed in the base slot and the selection then moves to the blank target, so
    // kHigh can reach the target only through the copy.
    FontModel m = model_with(base, kHigh);
    m.select(slot);
    const FontChange change = m.copy_base_letter_to_current_glyph();
    QCOMPARE(change.status.value_or(QString()), message);
    QCOMPARE(m.glyph(slot), kHigh);
    QCOMPARE(m.glyph(base), kHigh); // the base itself is unchanged
}

// The capitals' pass moves 33 and 105, skips 34 because it is already down, and must not touch the
// apostrophe or the small b. The later pass over the whole set then finds just those two, 7 and
// 66, since the capitals are down by now. The thumbnail lists name moved slots only, in ascending
// order.
void TestFontModel::bulk_alignment_counts_and_redraws() {
    FontModel m;
    FontData f{};
    set_glyph_at(f, 7, kHigh);   // apostrophe sitting high
    set_glyph_at(f, 33, kHigh);  // A
    set_glyph_at(f, 34, kLow);   // B already down
    set_glyph_at(f, 105, kHigh); // Á, in the second range
    set_glyph_at(f, 66, kHigh);  // b, a small letter
    m.replace_font(f);
    m.select(0);
    const FontChange upper = m.align_all_uppercase_to_bottom();
    QCOMPARE(upper.thumbnails, (std::vector<int>{33, 105}));
    QCOMPARE(upper.status.value_or(QString()),
             u("Sikeresen az aljára igazítva: 2 db nagybetű (A-Z, Á-Ű)!"));
    QCOMPARE(m.selected_char_idx(), 0); // the selection is not changed
    QVERIFY(!upper.select.has_value());
    const FontChange all = m.align_all_chars_to_bottom();
    QCOMPARE(all.thumbnails, (std::vector<int>{7, 66}));
    QCOMPARE(m.glyph(7), kLow);
}

void TestFontModel::bulk_alignment_is_undone_at_once() {
    FontModel m;
    FontData f{};
    // The two loops fill both ranges of small letters: slots 65 to 90 are 26 letters and 96 to 104
    // are 9 more, which makes the 35 in the message.
    for (int s = 65; s <= 90; ++s)
        set_glyph_at(f, s, kHigh);
    for (int s = 96; s <= 104; ++s)
        set_glyph_at(f, s, kHigh);
    m.replace_font(f);
    const FontChange change = m.align_all_lowercase_to_bottom();
    QCOMPARE(change.status.value_or(QString()),
             u("Sikeresen az aljára igazítva: 35 db kisbetű (a-z, á-ű)!"));
    // The whole pass is a single entry, so one undo has to bring back all 35 glyphs.
    QCOMPARE(int(m.undo_stack().size()), 1);
    const FontChange undo = m.undo_edit();
    QCOMPARE(undo.redraw, FontChange::Redraw::Font);
    QCOMPARE(m.font_data(), f);
}

// The clipboard belongs to the model and not to the font, so loading another font keeps it.
// Copying a blank glyph also shows that a blank clipboard glyph differs from an empty clipboard:
// it is pasted, reported and recorded, whereas an empty clipboard does nothing.
void TestFontModel::paste_survives_a_font_replacement() {
    FontModel m = model_with(10, Glyph{}); // copy a blank glyph
    m.copy_glyph();
    FontData other{};
    other.fill(0xAA);
    m.replace_font(other);
    m.select(33);
    const FontChange change = m.paste_glyph();
    QCOMPARE(change.status.value_or(QString()), u("Karakter [33] beillesztve a vágólapról."));
    QCOMPARE(m.glyph(33), Glyph{});
    QCOMPARE(m.glyph(32), (Glyph{0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA}));
    QCOMPARE(int(m.undo_stack().size()), 1);
    QVERIFY(m.clipboard_glyph().has_value()); // pasting does not empty it
}

void TestFontModel::set_pixel_records_on_every_call_inside_the_grid() {
    FontModel m;
    m.select(0);
    QCOMPARE(m.set_pixel(3, 2, true).redraw, FontChange::Redraw::Glyphs);
    // Index 2 is row 2 of slot 0, and column 3 is 0x80 shifted right by three, which is 16.
    QCOMPARE(int(m.font_data()[2]), 16);
    const FontChange again = m.set_pixel(3, 2, true); // already lit: still an entry
    QVERIFY(!again.status.has_value());
    QCOMPARE(int(m.undo_stack().size()), 2);
    m.set_pixel(3, 2, false);
    QCOMPARE(int(m.font_data()[2]), 0);
    QCOMPARE(int(m.undo_stack().size()), 3);
    // Each pair lies one step beyond a different edge of the 8x8 grid. Such calls are ignored
    // before anything is recorded, so the count stays at three.
    for (auto [c, r] : {std::pair{-1, 0}, {8, 0}, {0, -1}, {0, 8}})
        QCOMPARE(m.set_pixel(c, r, true).redraw, FontChange::Redraw::Nothing);
    QCOMPARE(int(m.undo_stack().size()), 3);
}

void TestFontModel::toggle_flips_and_clips() {
    FontModel m;
    m.select(1);
    m.toggle_pixel(0, 0);
    // The byte index is slot times eight plus row, so row 0 of slot 1 is byte 8. Column 0 is its
    // top bit, 0x80.
    QCOMPARE(int(m.font_data()[8]), 0x80);
    m.toggle_pixel(0, 0);
    QCOMPARE(int(m.font_data()[8]), 0);
    QCOMPARE(int(m.undo_stack().size()), 2);
    m.toggle_pixel(8, 0);
    QCOMPARE(int(m.undo_stack().size()), 2);
}

void TestFontModel::undo_of_a_glyph_selects_its_slot() {
    FontModel m = model_with(40, kHigh);
    m.invert_glyph();
    // Moves the selection away from the edited slot, so that finding 40 selected afterwards can
    // only be the work of the undo.
    m.select(70);
    const FontChange change = m.undo_edit();
    QCOMPARE(change.status.value_or(QString()), u("Visszavonás (Undo) sikeresen végrehajtva."));
    QCOMPARE(change.redraw, FontChange::Redraw::Glyphs);
    QCOMPARE(change.select, std::optional<int>(40));
    QCOMPARE(change.thumbnails, std::vector<int>{40});
    QCOMPARE(m.selected_char_idx(), 40);
    QCOMPARE(m.glyph(40), kHigh);
}

void TestFontModel::undo_of_a_full_entry_keeps_the_selection() {
    FontModel m = model_with(40, kHigh);
    // The swap itself selects slot 41, and select(90) then moves on. A full entry belongs to no
    // single slot, so undoing it leaves 90 selected and gives no slot in change.select.
    m.swap_glyphs(40, 41);
    m.select(90);
    const FontChange change = m.undo_edit();
    QCOMPARE(change.redraw, FontChange::Redraw::Font);
    QVERIFY(!change.select.has_value());
    QCOMPARE(m.selected_char_idx(), 90);
    QCOMPARE(m.glyph(40), kHigh);
    QCOMPARE(m.glyph(41), Glyph{});
}

void TestFontModel::undo_on_empty_history() {
    FontModel m = model_with(40, kHigh);
    const FontData before = m.font_data();
    const FontChange change = m.undo_edit();
    QCOMPARE(change.status.value_or(QString()), u("Nincs több visszavonható művelet."));
    QCOMPARE(change.redraw, FontChange::Redraw::Nothing);
    QCOMPARE(m.font_data(), before);
    QCOMPARE(m.selected_char_idx(), 40);
}

void TestFontModel::the_fifty_first_entry_drops_the_first() {
    FontModel m;
    m.select(5);
    // Walks the grid row by row, so the 51 calls light 51 different pixels: i = 0 is column 0 of
    // row 0 and i = 50 is column 2 of row 6. The history holds 50 entries, so the one for i = 0 is
    // pushed out.
    for (int i = 0; i < 51; ++i)
        m.set_pixel(i % 8, (i / 8) % 8, true);
    QCOMPARE(int(m.undo_stack().size()), 50);
    for (int i = 0; i < 50; ++i)
        QCOMPARE(m.undo_edit().status.value_or(QString()),
                 u("Visszavonás (Undo) sikeresen végrehajtva."));
    QCOMPARE(m.undo_edit().status.value_or(QString()), u("Nincs több visszavonható művelet."));
    // The first edit can no longer be taken back: its pixel stays lit.
    QCOMPARE(int(m.font_data()[5 * 8]), 0x80);
}

// Three entries are stacked: the whole font, the glyph before the clear and the glyph before the
// inversion. If an entry merely pointed into the font, the later edits would alter it, and undo
// would write back the current bytes instead of the earlier ones.
void TestFontModel::entries_hold_copies() {
    FontModel m = model_with(3, kHigh);
    m.push_undo_full();
    m.clear_glyph();
    m.invert_glyph();
    m.undo_edit(); // back to cleared
    QCOMPARE(m.glyph(3), Glyph{});
    m.undo_edit(); // back to kHigh
    QCOMPARE(m.glyph(3), kHigh);
    m.clear_glyph();
    m.undo_edit();
    m.undo_edit(); // the full entry, recorded before any edit
    QCOMPARE(m.glyph(3), kHigh);
}

void TestFontModel::undo_applies_to_a_replaced_font() {
    FontModel m = model_with(33, kHigh);
    m.invert_glyph();
    FontData loaded{};
    loaded.fill(0x11);
    m.replace_font(loaded); // a load records nothing and clears nothing
    QCOMPARE(int(m.undo_stack().size()), 1);
    // A glyph entry writes its eight bytes into whatever font is present now. Slot 33 gets its old
    // glyph back inside the newly loaded font, and its neighbour 34 keeps the loaded 0x11 bytes.
    m.undo_edit();
    QCOMPARE(m.glyph(33), kHigh);
    QCOMPARE(m.glyph(34), (Glyph{0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x11}));
}

void TestFontModel::swap_exchanges_selects_and_records_one_full_entry() {
    FontModel m = model_with(0, kHigh);
    m.select(0);
    // The selection follows the glyph to its new place: after swapping 0 with 5, slot 5 is
    // selected.
    const FontChange change = m.swap_glyphs(0, 5);
    QCOMPARE(m.glyph(5), kHigh);
    QCOMPARE(m.glyph(0), Glyph{});
    QCOMPARE(m.selected_char_idx(), 5);
    QCOMPARE(change.select, std::optional<int>(5));
    QCOMPARE(change.thumbnails, (std::vector<int>{0, 5}));
    QCOMPARE(int(m.undo_stack().size()), 1);
    QVERIFY(is_full(m.undo_stack().newest()));
    // The names are those of the positions; '%' is not taken as a placeholder.
    QCOMPARE(change.status.value_or(QString()),
             u("Karakterek megcserélve: Slot [0] ' ' ⇄ Slot [5] '%'"));
    // Equal glyphs still record and report.
    FontModel same;
    QCOMPARE(same.swap_glyphs(1, 2).status.has_value(), true);
    QCOMPARE(int(same.undo_stack().size()), 1);
}

namespace {

// Steps: "i" invert, "s a b" swap, "p c r" a pixel set lit inside a stroke,
// "x c r" a pixel cleared inside a stroke, "S n" select n.
void play(FontModel& m, const QString& script) {
    bool stroke = false;
    for (const QString& step : script.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        // The scripts put a space after each semicolon. Without trimming, the split would yield an
        // empty first part, and p[0].at(0) would have no character to read.
        const QStringList p = step.trimmed().split(QLatin1Char(' '));
        const QChar kind = p[0].at(0);
        // The open stroke is closed before the other step runs, so that the step gets an undo
        // entry of its own instead of falling inside the stroke.
        if (kind != QLatin1Char('p') && kind != QLatin1Char('x') && stroke) {
            m.end_stroke();
            stroke = false;
        }
        if (kind == QLatin1Char('i')) {
            m.invert_glyph();
        } else if (kind == QLatin1Char('s')) {
            m.swap_glyphs(p[1].toInt(), p[2].toInt());
        } else if (kind == QLatin1Char('S')) {
            m.select(p[1].toInt());
        } else {
            if (!stroke)
                m.begin_stroke();
            stroke = true;
            m.set_pixel(p[1].toInt(), p[2].toInt(), kind == QLatin1Char('p'));
        }
    }
    // A script may end on a pixel step, which leaves the stroke open; it is closed here so that
    // the tests see a finished edit.
    if (stroke)
        m.end_stroke();
}

} // namespace

void TestFontModel::redo_puts_back_what_undo_took_data() {
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("selected_after_redo");
    QTest::newRow("one glyph, its slot selected again")
        << "i; S 70" << u("Újra (Redo) végrehajtva: Karakter [40] invertálva.") << 40;
    // The names in the message follow from the slots: 40 + 32 is 72, 'H', and 41 + 32 is 73, 'I'.
    // The swap is a full entry, so the redo leaves slot 70 selected.
    QTest::newRow("a swap, the selection kept")
        << "s 40 41; S 70"
        << u("Újra (Redo) végrehajtva: Karakterek megcserélve: Slot [40] 'H' ⇄ Slot [41] 'I'")
        << 70;
    // The glyph is kHigh, whose row 0 is 0x18. Lighting columns 0 and 1 makes it 0xD8, clearing
    // column 2 changes nothing because it is already dark, and the last step turns row 3 into
    // 0x10. One redo has to bring back all of it.
    QTest::newRow("a stroke") << "p 0 0; p 1 0; x 2 0; p 3 3"
                              << u("Újra (Redo) végrehajtva: Karakter [40] pixelei átrajzolva.")
                              << 40;
}

// Undo and redo swap one state for the other: the font comes back byte for
// byte, and redo names the edit that it did again.
void TestFontModel::redo_puts_back_what_undo_took() {
    QFETCH(QString, edit);
    QFETCH(QString, message);
    QFETCH(int, selected_after_redo);
    FontModel m = model_with(40, kHigh);
    const FontData before = m.font_data();
    play(m, edit);
    const FontData after = m.font_data();
    // Makes sure that the edit changed something; otherwise the comparisons after undo and redo
    // would pass without proving anything.
    QVERIFY(after != before);

    m.undo_edit();
    QCOMPARE(m.font_data(), before);
    QCOMPARE(int(m.undo_stack().redo_size()), 1);
    // Undoing a glyph entry has just selected slot 40. Moving away to 70 lets the check below tell
    // a redo that selects its slot from one that keeps the selection.
    m.select(70);
    const FontChange redone = m.redo_edit();

    QCOMPARE(m.font_data(), after);
    QCOMPARE(redone.status.value_or(QString()), message);
    QCOMPARE(m.selected_char_idx(), selected_after_redo);
    QCOMPARE(int(m.undo_stack().size()), 1);
    // The redo list held one step, so a second redo must report that none is left and change
    // neither the font nor the redraw request.
    const FontChange none = m.redo_edit();
    QCOMPARE(none.status.value_or(QString()), u("Nincs több újra végrehajtható művelet."));
    QCOMPARE(none.redraw, FontChange::Redraw::Nothing);
    QCOMPARE(m.font_data(), after);
    m.undo_edit(); // the redone edit can be taken back again
    QCOMPARE(m.font_data(), before);
}

// The two undos leave two steps to redo. Copying keeps them, but clearing starts a new line of
// edits on which the old steps no longer fit, so the list is emptied and a later redo leaves the
// cleared glyph alone.
void TestFontModel::a_new_edit_empties_the_redo_list() {
    FontModel m = model_with(40, kHigh);
    m.invert_glyph();
    m.mirror_vertical();
    m.undo_edit();
    m.undo_edit();
    QCOMPARE(int(m.undo_stack().redo_size()), 2);
    m.copy_glyph(); // changes no byte: the redo list stays
    QCOMPARE(int(m.undo_stack().redo_size()), 2);
    m.clear_glyph();
    QVERIFY(m.undo_stack().redo_empty());
    QCOMPARE(m.redo_edit().status.value_or(QString()), u("Nincs több újra végrehajtható művelet."));
    QCOMPARE(m.glyph(40), Glyph{});
}

// Sixty edits keep the latest fifty; undoing all fifty and redoing them all
// ends on the sixtieth, with no step lost or repeated on the way.
void TestFontModel::undo_and_redo_walk_the_whole_bounded_history() {
    FontModel m;
    m.select(5);
    // Holds the start state and one state after each edit, 61 in all, so states[n] is the font
    // after n edits. Both loops below rely on this numbering.
    std::vector<FontData> states{m.font_data()};
    for (int i = 0; i < 60; ++i) {
        m.select(i % 3);
        // In 60 steps no column and row pair comes up twice, so each toggle lights a new pixel and
        // each state differs from the one before. A skipped or repeated step would therefore show.
        m.toggle_pixel(i % 8, (i / 8) % 8);
        states.push_back(m.font_data());
    }
    QCOMPARE(int(m.undo_stack().size()), 50);
    // Fifty undos lead from state 60 down to state 10. The first ten edits have dropped out of the
    // history and stay in the font.
    for (int i = 59; i >= 10; --i) {
        m.undo_edit();
        QCOMPARE(m.font_data(), states[static_cast<std::size_t>(i)]);
    }
    QVERIFY(m.undo_stack().empty());
    QCOMPARE(int(m.undo_stack().redo_size()), 50);
    // Redo climbs from state 10, so the first state it reaches is 11 and the last is 60, again
    // fifty steps.
    for (int i = 11; i <= 60; ++i) {
        m.redo_edit();
        QCOMPARE(m.font_data(), states[static_cast<std::size_t>(i)]);
    }
    QCOMPARE(int(m.undo_stack().size()), 50);
    QVERIFY(m.undo_stack().redo_empty());
}

void TestFontModel::a_stroke_is_one_step_data() {
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("entries");
    // Six pixel steps make one entry, although cell (1, 0) is lit twice and cell (7, 7) is cleared
    // while already dark.
    QTest::newRow("many cells, the same cell again, pixels already set")
        << "p 0 0; p 1 0; p 1 0; p 2 1; x 7 7; p 5 5" << 1;
    QTest::newRow("pixels outside the grid record nothing") << "p 0 0; p -1 0; p 8 8; p 2 2" << 1;
    // The inversion separates the two strokes, so the history holds stroke, inversion and stroke.
    QTest::newRow("two strokes are two steps") << "p 0 0; p 1 1; i; p 2 2; p 3 3" << 3;
    // The single "p" is played as a stroke of its own and counts once, selecting a slot records
    // nothing, and the two inversions count once each, which makes three.
    QTest::newRow("pixels outside a stroke record one each") << "p 4 4; S 40; i; i" << 3;
}

void TestFontModel::a_stroke_is_one_step() {
    QFETCH(QString, script);
    QFETCH(int, entries);
    FontModel m = model_with(40, kHigh);
    const FontData before = m.font_data();
    play(m, script);
    QCOMPARE(int(m.undo_stack().size()), entries);
    // Undoing exactly as many times as there are entries must give back the starting font, so no
    // pixel of a stroke may have escaped its entry.
    for (int i = 0; i < entries; ++i)
        m.undo_edit();
    QCOMPARE(m.font_data(), before);
}

void TestFontModel::modified_follows_the_bytes_since_the_last_save() {
    FontModel m = model_with(40, kHigh);
    // Building the model went through replace_font, which does not count as saving, so the test
    // first marks the present bytes as saved.
    m.mark_saved();
    QVERIFY(!m.is_modified());
    m.copy_glyph();
    QVERIFY(!m.is_modified());
    m.invert_glyph();
    QVERIFY(m.is_modified());
    m.undo_edit(); // back to the saved bytes
    QVERIFY(!m.is_modified());
    m.redo_edit();
    QVERIFY(m.is_modified());
    m.mark_saved();
    QVERIFY(!m.is_modified());
    m.undo_edit(); // now the older bytes differ from the saved ones
    QVERIFY(m.is_modified());
    // The saved bytes are the inverted glyph, and the undo went back to kHigh. Inverting again
    // arrives at the saved bytes by a new edit, so the state has to come from comparing bytes and
    // not from counting edits or undo steps.
    m.invert_glyph(); // an edit that leads back to the saved bytes
    QVERIFY(!m.is_modified());
    // A pixel set to the value it already has changes nothing either.
    m.begin_stroke();
    // Reads the pixel first and writes the same value back, so the stroke runs through begin, set
    // and end without altering the font.
    m.set_pixel(0, 0, glyph_pixel(m.glyph(40), 0, 0));
    m.end_stroke();
    QVERIFY(!m.is_modified());
    m.replace_font(FontData{}); // a font that nothing has saved yet
    QVERIFY(m.is_modified());
}

// The model is tested without any window, so a main() with a QCoreApplication is enough.
QTEST_GUILESS_MAIN(TestFontModel)
#include "test_font_model.moc"
