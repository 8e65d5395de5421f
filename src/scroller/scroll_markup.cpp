#include "scroll_markup.h"

#include "model/slot_tables.h"

#include <array>
#include <optional>

namespace tvc {

namespace {

bool is_accent_lead(char32_t c) {
    return c == U'~' || c == U'\\';
}

// The letter after "~" or "\" and the double-acute letter that the pair
// stands for.
struct DoubleAcute {
    char32_t letter;
    char32_t accented;
};
constexpr std::array<DoubleAcute, 4> DOUBLE_ACUTE_DIGRAPHS{{
    {U'o', U'\u0151'}, // ő
    {U'u', U'\u0171'}, // ű
    {U'O', U'\u0150'}, // Ő
    {U'U', U'\u0170'}, // Ű
}};

std::optional<char32_t> double_acute_of(char32_t letter) {
    for (const auto& d : DOUBLE_ACUTE_DIGRAPHS)
        if (d.letter == letter)
            return d.accented;
    return std::nullopt;
}

bool is_accent_letter(char32_t c) {
    return double_acute_of(c).has_value();
}

} // namespace

int decode_char_to_slot(std::u32string_view char_or_seq) {
    if (char_or_seq.size() == 2 && is_accent_lead(char_or_seq[0]))
        if (const auto accented = double_acute_of(char_or_seq[1]))
            return accented_letter_slot(*accented).value_or(0);
    if (char_or_seq.size() != 1)
        return 0;
    const char32_t c = char_or_seq[0];
    if (const auto slot = accented_letter_slot(c))
        return *slot;
    if (c > 0x7F || !ASCII_SLOTS.contains(slot_of_ascii(static_cast<int>(c))))
        return 0;
    return slot_of_ascii(static_cast<int>(c));
}

// The rules are tried in a fixed order at every position: a caret takes the
// character after it whatever it is, so "^~o" is a swallowed pair and a plain
// "o"; only then may a tilde or backslash start a digraph.
std::vector<ScrollItem> scan_scroll_text(std::u32string_view text) {
    std::vector<ScrollItem> items;
    items.reserve(text.size());
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        const char32_t c = text[i];
        if (c == U'^' && i + 1 < n) {
            const char32_t code = text[i + 1];
            if (code >= U'1' && code <= U'3')
                items.push_back({ScrollItem::Kind::Ink, static_cast<int>(code - U'0')});
            else
                items.push_back({ScrollItem::Kind::Swallowed, 0});
            i += 2;
        } else if (is_accent_lead(c) && i + 1 < n && is_accent_letter(text[i + 1])) {
            items.push_back({ScrollItem::Kind::Glyph, decode_char_to_slot(text.substr(i, 2))});
            i += 2;
        } else {
            items.push_back({ScrollItem::Kind::Glyph, decode_char_to_slot(text.substr(i, 1))});
            i += 1;
        }
    }
    return items;
}

std::u32string to_code_points(const QString& text) {
    std::u32string out;
    out.reserve(static_cast<std::size_t>(text.size()));
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < n && text[i + 1].isLowSurrogate()) {
            out.push_back(QChar::surrogateToUcs4(c, text[i + 1]));
            ++i;
        } else {
            // A lone surrogate stays one character; it has no slot and draws slot 0.
            out.push_back(c.unicode());
        }
    }
    return out;
}

} // namespace tvc
