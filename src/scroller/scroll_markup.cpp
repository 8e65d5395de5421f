#include "scroll_markup.h"

namespace tvc {

const std::array<HunReverseEntry, 26> hun_reverse = {{
    {U"\u00E1", 96},  {U"\u00E9", 97},  {U"\u00ED", 98},  {U"\u00F3", 99},  {U"\u00F6", 100},
    {U"\u0151", 101}, {U"\u00FA", 102}, {U"\u00FC", 103}, {U"\u0171", 104}, {U"\u00C1", 105},
    {U"\u00C9", 106}, {U"\u00CD", 107}, {U"\u00D3", 108}, {U"\u00D6", 109}, {U"\u0150", 110},
    {U"\u00DA", 111}, {U"\u00DC", 112}, {U"\u0170", 113}, {U"~o", 101},     {U"\\o", 101},
    {U"~u", 104},     {U"\\u", 104},    {U"~O", 110},     {U"\\O", 110},    {U"~U", 113},
    {U"\\U", 113},
}};

int decode_char_to_slot(std::u32string_view char_or_seq) {
    for (const auto& e : hun_reverse)
        if (e.text == char_or_seq)
            return e.slot;
    if (char_or_seq.size() == 1 && char_or_seq[0] >= 32 && char_or_seq[0] <= 127)
        return static_cast<int>(char_or_seq[0]) - 32;
    return 0;
}

namespace {

bool is_accent_lead(char32_t c) {
    return c == U'~' || c == U'\\';
}
bool is_accent_letter(char32_t c) {
    return c == U'o' || c == U'u' || c == U'O' || c == U'U';
}

} // namespace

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
