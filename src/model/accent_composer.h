#pragma once
// Building an accented letter from its base letter and a mark, as an 8×8
// designer does it: the mark is taken from the font's own accented letters
// where it has any (so it keeps the font's slant, weight and spacing), the
// double acute made from the font's acute and diaeresis, and a small set of
// marks drawn to the letter's own stems otherwise. Where the mark needs rows
// the letter uses, the letter is squeezed by dropping repeated rows from its
// straight middle, never a stroke, and it keeps its baseline.
//
// Pure functions on glyphs and fonts; the editor's commands and tvcfont call
// them.

#include "font_data.h"

#include <array>
#include <optional>
#include <vector>

namespace tvc {

enum class AccentMark { Acute, Diaeresis, DoubleAcute };

// One of the eighteen accented letters: its slot, its base letter's slot and
// its mark.
struct AccentedLetter {
    int slot;
    int base_slot;
    AccentMark mark;
};

extern const std::array<AccentedLetter, 18> ACCENTED_LETTERS;

// The row of ACCENTED_LETTERS for an accented slot 96..113; empty otherwise.
std::optional<AccentedLetter> accented_letter(int slot);

// A mark as it sits above a letter: its pixels in the cell's own rows and
// columns, the blank rows between it and the letter below, and the sum of the
// letter's leftmost and rightmost columns (its centre, doubled), so that the
// mark can be moved onto a letter of another width.
struct AccentShape {
    Glyph pixels{};
    int gap = 0;
    int letter_centre2 = 7;

    int top() const;
    int bottom() const;
};

// The mark of a designer's accented letter: the parts drawn wholly above the
// letter's body (the part that reaches the lowest lit row), or where the mark
// touches the letter, the rows above those that are the base letter's rows
// (whole rows left out or not). Empty when neither finds a mark.
std::optional<AccentShape> accent_of(const Glyph& accented, const Glyph& base = {});

// The letter with the parts above its body taken away (the dot of the i).
Glyph without_marks(const Glyph& letter);

// The letter with rows dropped until its top row is at least `top_row`, its
// lowest row where it was. Repeated rows go first, the longest run and the
// middle of the letter before others; the top and bottom rows and the rows of
// horizontal strokes are never dropped, and a letter keeps at least three
// rows, so it may end higher than asked.
Glyph squeezed_to(const Glyph& letter, int top_row);

// The double acute made from the font's marks: two of the acute's strokes
// side by side, over the higher of the two marks' letters; without a slanted
// acute (none, or one flat row), the diaeresis's dots slanted. Empty when
// neither gives one that fits in the cell.
std::optional<AccentShape> double_acute_from(const std::optional<AccentShape>& acute,
                                             const std::optional<AccentShape>& diaeresis);

// The mark drawn for a letter whose font has none to lend: strokes as thick
// as the letter's stems, the dots over its stems. `letter` is the base letter.
AccentShape built_in_accent(const Glyph& letter, AccentMark mark);

// The base letter under the mark, the letter squeezed where the mark needs
// its rows and the mark moved onto the letter's centre. Empty for a blank
// letter.
std::optional<Glyph> placed_accent(const Glyph& letter, const AccentShape& mark);

// The mark the font lends for `mark` over the accented letter of `for_slot`:
// from its accented letters of the same case first (the same base letter
// before the others), then of the other case; a double acute is made from the
// acute and the diaeresis when the font has none. Empty when the font has none.
std::optional<AccentShape> font_accent(const FontData& font, AccentMark mark, int for_slot);

// The accented letter of `slot` (96..113) composed from the font's base letter
// and mark (or a built-in mark). Empty for another slot or a blank base letter.
std::optional<Glyph> composed_letter(const FontData& font, int slot);

// Every blank accented slot composed, each from the font as it was given; the
// other slots untouched.
struct ComposedFont {
    FontData font{};
    std::vector<int> composed; // the slots that were filled, ascending
};
ComposedFont composed_blank_letters(const FontData& font);

} // namespace tvc
