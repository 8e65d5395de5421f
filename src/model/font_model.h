#pragma once
// The font being edited and everything that changes it: the font buffer, the
// selected slot, the glyph clipboard and the undo history. Every edit records
// its undo entry, changes the bytes and answers what must be redrawn together
// with its status message; nothing here knows of widgets. It also remembers
// the font as it was last loaded, saved or created, so that the window knows
// whether closing or replacing it would lose edits.

#include "font_change.h"
#include "font_data.h"
#include "slot_tables.h"
#include "undo_history.h"

#include <initializer_list>
#include <optional>

namespace tvc {

class FontModel {
public:
    const FontData& font_data() const { return font_data_; }
    Glyph glyph(int slot) const { return glyph_at(font_data_, slot); }
    int selected_char_idx() const { return selected_char_idx_; }
    const std::optional<Glyph>& clipboard_glyph() const { return clipboard_glyph_; }
    const UndoHistory& undo_stack() const { return undo_stack_; }

    // Moves the selection; slots outside 0..127 are ignored. Returns whether
    // the selection was valid. The window's select_character calls this.
    bool select(int idx);

    // Replaces the whole buffer (new font, load, PNG import); records nothing.
    void replace_font(const FontData& data);

    // The font now in the buffer is the one on disk (loaded, saved, or a new
    // empty font): it counts as unchanged until its bytes differ again.
    void mark_saved() { saved_font_ = font_data_; }
    // Whether the buffer differs from the font last marked saved. Undoing back
    // to that state counts as unchanged, as the bytes are compared.
    bool is_modified() const { return font_data_ != saved_font_; }

    // Undo history. A full entry, as before an edit of many slots.
    void push_undo_full();
    FontChange undo_edit();
    // Puts back the newest undone edit; a new edit empties the redo list.
    FontChange redo_edit();

    // A press, drag and release on the pixel grid: every pixel set between
    // begin_stroke and end_stroke is one undo step, recorded on the first.
    void begin_stroke();
    void end_stroke();

    // Single pixel of the selected glyph. Outside a stroke an undo entry on
    // every call inside the grid, even when the pixel already has the value;
    // inside one, only the stroke's first pixel records.
    FontChange set_pixel(int c, int r, bool val);
    // Left press on the pixel grid: the opposite of the current value.
    FontChange toggle_pixel(int c, int r);

    // Whole-glyph edits of the selected slot.
    FontChange clear_glyph();
    FontChange invert_glyph();
    FontChange copy_glyph();
    FontChange paste_glyph();
    FontChange copy_base_letter_to_current_glyph();
    FontChange shift_glyph(int dx, int dy);
    FontChange mirror_horizontal();
    FontChange mirror_vertical();

    // Alignment.
    FontChange center_current_glyph();
    FontChange align_current_glyph_to_bottom();
    FontChange align_all_lowercase_to_bottom();
    FontChange align_all_uppercase_to_bottom();
    FontChange align_all_chars_to_bottom();

    // Drag and drop in the character table; slot_b becomes the selection.
    FontChange swap_glyphs(int slot_a, int slot_b);

    // Accented letters built from their base letter and a mark
    // (font_model_accents.cpp): the selected one, or every blank one at once.
    FontChange compose_current_accent();
    FontChange compose_missing_accents();

private:
    // The steps that the public edits put together; on their own they would
    // change a glyph without its undo entry.
    void push_undo_char(int idx, QString description = {});
    // Every entry of a new edit goes through here: it also closes the open
    // stroke's entry, so that later pixels of a stroke record anew.
    void record(UndoEntry entry, QString description);
    // The same slot, or the whole font, as it stands now: what undo and redo
    // keep on the other list.
    UndoEntry current_state_for(const UndoEntry& entry) const;
    // Writes an entry's bytes back; the answer of undo and redo.
    FontChange restore(const UndoEntry& entry, const QString& message);
    FontChange replace_selected_glyph(const Glyph& g, const QString& message);
    // Slides one slot's glyph down; whether anything moved.
    bool align_single_glyph_bottom(int slot_idx);
    // One full undo entry, then every slot of the ranges slid down.
    FontChange align_ranges(std::initializer_list<SlotRange> ranges, const char* success,
                            const char* nothing_moved);

    FontData font_data_{};
    int selected_char_idx_ = SLOT_CAPITAL_A;
    std::optional<Glyph> clipboard_glyph_;
    UndoHistory undo_stack_;
    FontData saved_font_{};
    bool in_stroke_ = false;
    // The slot whose entry the open stroke has recorded, once it has.
    std::optional<int> stroke_slot_;
};

} // namespace tvc
