#pragma once
// How a scroll text is read: "^1".."^3" choose the ink, "~o", "\o" and the
// like stand for the double-acute letters, and every other character is one
// slot of the font. Text is counted in code points.

#include <QString>

#include <string>
#include <string_view>
#include <vector>

namespace tvc {

// Slot of one character or one accent digraph: an accented letter's slot
// (the reverse of HUN_MAP), the double-acute letter of a digraph ("~o" or
// "\o" is ő, likewise u, O and U), else code - 32 for codes 32..127, else 0
// (the space glyph).
int decode_char_to_slot(std::u32string_view char_or_seq);

struct ScrollItem {
    enum class Kind {
        Ink,       // a colour code "^1", "^2" or "^3": value is the palette index
        Swallowed, // a caret and any other character: no effect
        Glyph,     // value is the slot to draw
    };
    Kind kind;
    int value;
    friend bool operator==(const ScrollItem&, const ScrollItem&) = default;
};

// One pass over the text, in text order.
std::vector<ScrollItem> scan_scroll_text(std::u32string_view text);

// A QString as code points: a character outside the Basic Multilingual Plane
// is one code point, not two.
std::u32string to_code_points(const QString& text);

} // namespace tvc
