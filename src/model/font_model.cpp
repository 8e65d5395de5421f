/*
 * Carries out the edits on the font buffer, from single pixels to the alignment of the whole
 * character set. An edit that can be undone first stores the bytes as they were through record,
 * then writes the new ones, and answers with a FontChange that names the slots to redraw and the
 * status message. Undo and redo swap the stored bytes with the current ones, so one entry serves
 * in both directions. The selected slot and the open stroke's slot are shared state: the first
 * decides which glyph an edit touches, the second whether a pixel needs an entry of its own.
 */
#include "font_model.h"

#include "glyph_algorithms.h"
#include "slot_tables.h"

namespace tvc {

namespace {

// The pattern is UTF-8 and must hold a %1, which takes the slot number: with slot 33, "[%1]"
// becomes "[33]".
QString slot_message(const char* pattern, int slot) {
    return QString::fromUtf8(pattern).arg(slot);
}

} // namespace

// An open stroke is left alone here; set_pixel compares slots itself and records a new entry when
// the selection has moved.
bool FontModel::select(int idx) {
    if (!is_valid_slot(idx))
        return false;
    selected_char_idx_ = idx;
    return true;
}

// Selection, clipboard, history and the saved copy stay as they are. A caller that wants the
// replacement to be undoable calls push_undo_full first, while the old bytes are still in the
// buffer.
void FontModel::replace_font(const FontData& data) {
    font_data_ = data;
}

void FontModel::record(UndoEntry entry, QString description) {
    stroke_slot_.reset();
    undo_stack_.push(std::move(entry), std::move(description));
}

// Must run before the slot is written, since the entry copies the bytes the slot holds at this
// moment.
void FontModel::push_undo_char(int idx, QString description) {
    record(UndoCharEntry{idx, glyph_at(font_data_, idx)}, std::move(description));
}

void FontModel::push_undo_full() {
    record(UndoFullEntry{font_data_}, {});
}

// The kind of the given entry decides how much is copied, so that the state kept for the way back
// covers exactly the bytes that restore is about to overwrite.
UndoEntry FontModel::current_state_for(const UndoEntry& entry) const {
    if (const auto* one = std::get_if<UndoCharEntry>(&entry))
        return UndoCharEntry{one->slot, glyph_at(font_data_, one->slot)};
    return UndoFullEntry{font_data_};
}

FontChange FontModel::restore(const UndoEntry& entry, const QString& message) {
    // The bytes the stroke's entry was made for are gone, so a pixel set later in the same stroke
    // has to record again.
    stroke_slot_.reset();
    if (const auto* one = std::get_if<UndoCharEntry>(&entry)) {
        set_glyph_at(font_data_, one->slot, one->bytes);
        // The selection follows a one-slot entry, so the user sees the glyph that changed; a full
        // entry leaves the selection where it is.
        selected_char_idx_ = one->slot;
        FontChange c = FontChange::glyph(one->slot, message);
        c.select = one->slot;
        return c;
    }
    font_data_ = std::get<UndoFullEntry>(entry).bytes;
    return FontChange::whole_font(message);
}

FontChange FontModel::undo_edit() {
    if (undo_stack_.empty())
        return FontChange::message(QString::fromUtf8("Nincs több visszavonható művelet."));
    // The current state is copied before the step is taken and before restore writes, otherwise
    // redo would have nothing to return to. The check above is needed because newest() is asked
    // for an entry.
    const UndoStep step = undo_stack_.step_back(current_state_for(undo_stack_.newest()));
    return restore(step.entry, QString::fromUtf8("Visszavonás (Undo) sikeresen végrehajtva."));
}

FontChange FontModel::redo_edit() {
    if (undo_stack_.redo_empty())
        return FontChange::message(QString::fromUtf8("Nincs több újra végrehajtható művelet."));
    const UndoStep step = undo_stack_.step_forward(current_state_for(undo_stack_.next_redo()));
    QString message = QString::fromUtf8("Újra (Redo) végrehajtva");
    if (!step.description.isEmpty())
        message += QStringLiteral(": ") + step.description;
    else
        message += QLatin1Char('.');
    return restore(step.entry, message);
}

// Nothing is recorded yet: a stroke that sets no pixel leaves no undo step.
void FontModel::begin_stroke() {
    in_stroke_ = true;
    stroke_slot_.reset();
}

void FontModel::end_stroke() {
    in_stroke_ = false;
    stroke_slot_.reset();
}

FontChange FontModel::set_pixel(int c, int r, bool val) {
    if (!is_valid_cell(c, r))
        return FontChange::nothing();
    const int s = selected_char_idx_;
    // An empty stroke_slot_ differs from every slot, so the first pixel of a stroke records. The
    // next ones on the same slot find it equal and only write.
    if (!in_stroke_ || stroke_slot_ != s) {
        push_undo_char(s, slot_message("Karakter [%1] pixelei átrajzolva.", s));
        // Set after push_undo_char, because record clears stroke_slot_; in the other order each
        // pixel of the stroke would become an undo step.
        if (in_stroke_)
            stroke_slot_ = s;
    }
    set_font_pixel(font_data_, s, c, r, val);
    return FontChange::glyph_silent(s);
}

FontChange FontModel::toggle_pixel(int c, int r) {
    // Checked here as well as in set_pixel, because the pixel is read first. Row 8 of slot 33
    // would be byte 33 * 8 + 8 = 272, the top row of slot 34, and for slot 127 it would lie past
    // the 1024 bytes.
    if (!is_valid_cell(c, r))
        return FontChange::nothing();
    return set_pixel(c, r, !font_pixel(font_data_, selected_char_idx_, c, r));
}

// The message is used twice: as the status now and as the entry's description, which redo_edit
// shows again.
FontChange FontModel::replace_selected_glyph(const Glyph& g, const QString& message) {
    push_undo_char(selected_char_idx_, message);
    set_glyph_at(font_data_, selected_char_idx_, g);
    return FontChange::glyph(selected_char_idx_, message);
}

FontChange FontModel::clear_glyph() {
    return replace_selected_glyph(Glyph{},
                                  slot_message("Karakter [%1] törölve.", selected_char_idx_));
}

FontChange FontModel::invert_glyph() {
    return replace_selected_glyph(inverted(glyph(selected_char_idx_)),
                                  slot_message("Karakter [%1] invertálva.", selected_char_idx_));
}

FontChange FontModel::copy_glyph() {
    clipboard_glyph_ = glyph(selected_char_idx_);
    return FontChange::message(
        slot_message("Karakter [%1] vágólapra másolva.", selected_char_idx_));
}

// Before the first copy there is nothing to paste, and neither an entry nor a message is made. The
// clipboard outlives replace_font, so a glyph can be carried from one font to another.
FontChange FontModel::paste_glyph() {
    if (!clipboard_glyph_)
        return FontChange::nothing();
    return replace_selected_glyph(
        *clipboard_glyph_,
        slot_message("Karakter [%1] beillesztve a vágólapról.", selected_char_idx_));
}

FontChange FontModel::copy_base_letter_to_current_glyph() {
    const int s = selected_char_idx_;
    // The accent table is asked first; a plain letter falls back to its other case, so 'a' takes
    // the glyph of 'A' and 'A' that of 'a'.
    std::optional<int> base = accent_base_slot(s);
    if (!base && SMALL_LETTER_SLOTS.contains(s))
        base = s - CASE_DISTANCE;
    else if (!base && CAPITAL_LETTER_SLOTS.contains(s))
        base = s + CASE_DISTANCE;
    if (!base)
        return FontChange::message(
            QString::fromUtf8("Ehhez a karakterhez nincs hozzárendelt alapbetű."));
    const QString text =
        QString::fromUtf8("Alapbetű '%1' (Slot %2) átmásolva ide: '%3' (Slot %4)")
            .arg(SLOT_NAMES[*base], QString::number(*base), SLOT_NAMES[s], QString::number(s));
    return replace_selected_glyph(glyph(*base), text);
}

FontChange FontModel::shift_glyph(int dx, int dy) {
    return replace_selected_glyph(
        shifted(glyph(selected_char_idx_), dx, dy),
        slot_message("Karakter [%1] körkörösen eltolva.", selected_char_idx_));
}

FontChange FontModel::mirror_horizontal() {
    return replace_selected_glyph(
        mirrored_horizontally(glyph(selected_char_idx_)),
        slot_message("Karakter [%1] vízszintesen tükrözve.", selected_char_idx_));
}

FontChange FontModel::mirror_vertical() {
    return replace_selected_glyph(
        mirrored_vertically(glyph(selected_char_idx_)),
        slot_message("Karakter [%1] függőlegesen tükrözve.", selected_char_idx_));
}

FontChange FontModel::center_current_glyph() {
    const Glyph old = glyph(selected_char_idx_);
    const std::optional<Glyph> moved = centred(old);
    if (!moved)
        return FontChange::message(QString::fromUtf8("A karakter üres, nem igazítható középre."));
    // Compared before anything is recorded, so that centring a glyph already in place adds no undo
    // step.
    if (*moved == old)
        return FontChange::message(
            QString::fromUtf8("A karakter már pontosan középre van igazítva."));
    return replace_selected_glyph(
        *moved, slot_message("Karakter [%1] vízszintesen és függőlegesen középre igazítva.",
                             selected_char_idx_));
}

// Records no entry itself; the caller must have stored the old bytes before the call.
bool FontModel::align_single_glyph_bottom(int slot_idx) {
    const Glyph old = glyph(slot_idx);
    const Glyph moved = slid_to_bottom(old);
    if (moved == old)
        return false;
    set_glyph_at(font_data_, slot_idx, moved);
    return true;
}

FontChange FontModel::align_current_glyph_to_bottom() {
    const int s = selected_char_idx_;
    const QString moved = slot_message("Kiválasztott karakter [%1] az aljára csúsztatva.", s);
    push_undo_char(s, moved);
    if (!align_single_glyph_bottom(s))
        return FontChange::message(QString::fromUtf8("A karakter már az alján van vagy üres."));
    return FontChange::glyph(s, moved);
}

FontChange FontModel::align_ranges(std::initializer_list<SlotRange> ranges, const char* success,
                                   const char* nothing_moved) {
    // One full entry lets a single undo bring back all the slots. Its description stays empty for
    // now, as the text contains the number of moved glyphs, known only after the loop.
    push_undo_full();
    FontChange change;
    for (const SlotRange& range : ranges)
        for (int s = range.first; s <= range.last; ++s)
            if (align_single_glyph_bottom(s))
                change.thumbnails.push_back(s);
    if (change.thumbnails.empty())
        return FontChange::message(QString::fromUtf8(nothing_moved));
    change.redraw = FontChange::Redraw::Glyphs;
    change.status = QString::fromUtf8(success).arg(change.thumbnails.size());
    undo_stack_.describe_newest(*change.status);
    return change;
}

FontChange FontModel::align_all_lowercase_to_bottom() {
    return align_ranges({SMALL_LETTER_SLOTS, SMALL_ACCENTED_SLOTS},
                        "Sikeresen az aljára igazítva: %1 db kisbetű (a-z, á-ű)!",
                        "Minden kisbetű már az alsó alapvonalon volt.");
}

FontChange FontModel::align_all_uppercase_to_bottom() {
    return align_ranges({CAPITAL_LETTER_SLOTS, CAPITAL_ACCENTED_SLOTS},
                        "Sikeresen az aljára igazítva: %1 db nagybetű (A-Z, Á-Ű)!",
                        "Minden nagybetű már az alsó alapvonalon volt.");
}

FontChange FontModel::align_all_chars_to_bottom() {
    return align_ranges({ALL_SLOTS},
                        "Sikeresen az aljára igazítva: %1 db karakter a teljes készletből!",
                        "Minden karakter már az alsó alapvonalon volt.");
}

FontChange FontModel::swap_glyphs(int slot_a, int slot_b) {
    const QString text =
        QString::fromUtf8("Karakterek megcserélve: Slot [%1] '%2' ⇄ Slot [%3] '%4'")
            .arg(QString::number(slot_a), SLOT_NAMES[slot_a], QString::number(slot_b),
                 SLOT_NAMES[slot_b]);
    // Two slots change, so a one-slot entry would not do. Both numbers must be valid slots, as
    // they index the names and the buffer unchecked.
    record(UndoFullEntry{font_data_}, text);
    // Both glyphs are copied out before either is written, or the second write would put back the
    // first one's new bytes.
    const Glyph a = glyph(slot_a);
    const Glyph b = glyph(slot_b);
    set_glyph_at(font_data_, slot_a, b);
    set_glyph_at(font_data_, slot_b, a);
    selected_char_idx_ = slot_b;
    FontChange c;
    c.redraw = FontChange::Redraw::Glyphs;
    c.thumbnails = {slot_a, slot_b};
    c.select = slot_b;
    c.status = text;
    return c;
}

} // namespace tvc
