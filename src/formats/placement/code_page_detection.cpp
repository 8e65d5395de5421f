// The shapes that tell the code pages apart. An accented letter's lower rows
// are its base letter's (capitals squeezed under a mark keep their legs), so
// "looks like its base" is the lower five rows within a few pixels of the
// base letter's. A box-drawing piece has a line from an edge of the cell to
// its middle, and at least one running down or to the right; letters leave
// the last column and, mostly, the last row free.

#include "formats/placement/code_page_detection.h"

#include <QChar>
#include <QString>

#include <bit>
#include <initializer_list>
#include <optional>

namespace tvc {
namespace {

// Codes where every DOS page (437, 850, 852) has box-drawing pieces.
constexpr std::array<int, 22> DOS_BOX_CODES{0xB3, 0xB4, 0xB9, 0xBA, 0xBB, 0xBC, 0xBF, 0xC0,
                                            0xC1, 0xC2, 0xC3, 0xC4, 0xC5, 0xC8, 0xC9, 0xCA,
                                            0xCB, 0xCC, 0xCD, 0xCE, 0xD9, 0xDA};
// Codes where CP437 has box-drawing pieces and CP852 letters.
constexpr std::array<int, 17> CP852_LETTERS_CP437_BOXES{0xB5, 0xB6, 0xB7, 0xB8, 0xBD, 0xBE,
                                                        0xC6, 0xC7, 0xD0, 0xD1, 0xD2, 0xD3,
                                                        0xD4, 0xD5, 0xD6, 0xD7, 0xD8};
// The ISO 8859 pages with Latin letters at 0xC0..0xFF, in the order a tie goes.
constexpr std::array<const char*, 10> ISO_LATIN_PAGES{
    "iso8859-2", "iso8859-1", "iso8859-16", "iso8859-15", "iso8859-3",
    "iso8859-4", "iso8859-9", "iso8859-10", "iso8859-13", "iso8859-14"};

constexpr int LETTER_ROWS_FROM = 3;   // the rows compared with the base letter
constexpr int LETTER_TOLERANCE = 6;   // differing pixels still "the same letter"
constexpr int BOX_PLAIN = 12;         // of CP852_LETTERS_CP437_BOXES
constexpr int DOS_BOX_PLAIN = 13;     // of DOS_BOX_CODES
constexpr int ISO_LETTERS_LEAST = 15; // letters at 0xC0..0xFF that look like letters
constexpr int CP850_MARGIN = 4;       // more CP850 letters than CP852 ones
constexpr int ASCII_BOXES_MOST = 4;   // ASCII letters that look like box pieces

bool lit(const Glyph& g, int row, int column) {
    return (g[static_cast<std::size_t>(row)] & (0x80 >> column)) != 0;
}

bool column_lit(const Glyph& g, int column, int from_row, int to_row) {
    for (int r = from_row; r <= to_row; ++r)
        if (!lit(g, r, column))
            return false;
    return true;
}

bool row_lit(const Glyph& g, int row, int from_column, int to_column) {
    for (int c = from_column; c <= to_column; ++c)
        if (!lit(g, row, c))
            return false;
    return true;
}

} // namespace

bool looks_like_box_piece(const Glyph& g) {
    bool up = false, down = false, left = false, right = false;
    for (int i = 2; i <= 5; ++i) {
        up = up || column_lit(g, i, 0, 3);
        down = down || column_lit(g, i, 4, 7);
        left = left || row_lit(g, i, 0, 3);
        right = right || row_lit(g, i, 4, 7);
    }
    return (down || right) && int(up) + int(down) + int(left) + int(right) >= 2;
}

namespace {

int lower_distance(const Glyph& a, const Glyph& b) {
    int d = 0;
    for (std::size_t r = LETTER_ROWS_FROM; r < a.size(); ++r)
        d += std::popcount(static_cast<unsigned>(a[r] ^ b[r]));
    return d;
}

bool is_box_piece(const Glyph& g) {
    return looks_like_box_piece(g);
}

// The ASCII letter an accented Latin letter is built on; none for others.
std::optional<char> base_letter(char16_t c) {
    if (c < 0x80)
        return std::nullopt;
    const QString d = QChar(c).decomposition();
    if (d.size() < 2 || QChar(c).decompositionTag() != QChar::Canonical)
        return std::nullopt;
    const char16_t b = d.front().unicode();
    if ((b >= u'a' && b <= u'z') || (b >= u'A' && b <= u'Z'))
        return static_cast<char>(b);
    return std::nullopt;
}

struct LetterCount {
    int alike = 0; // letters that look like their base
    int shown = 0; // letters with a glyph (and a base glyph) to compare
};

// How many of the page's accented letters at `codes` look like letters.
template <typename Codes>
LetterCount count_letters(const RomGlyphs& glyphs, const CodePageTable& page, const Codes& codes) {
    LetterCount count;
    for (const int code : codes) {
        const auto base = base_letter(page.chars[static_cast<std::size_t>(code)]);
        if (!base)
            continue;
        const Glyph& g = glyphs[static_cast<std::size_t>(code)];
        const Glyph& b = glyphs[static_cast<std::size_t>(*base)];
        if (is_blank(g) || is_blank(b))
            continue;
        ++count.shown;
        if (looks_like_letter_of(g, b))
            ++count.alike;
    }
    return count;
}

std::vector<int> codes_from(int first, int last) {
    std::vector<int> codes;
    for (int c = first; c <= last; ++c)
        codes.push_back(c);
    return codes;
}

// The codes 0x80..0xFF where the two pages have different base letters.
std::vector<int> letters_differ(const CodePageTable& a, const CodePageTable& b) {
    std::vector<int> codes;
    for (int c = 0x80; c < 0x100; ++c)
        if (base_letter(a.chars[static_cast<std::size_t>(c)]) !=
            base_letter(b.chars[static_cast<std::size_t>(c)]))
            codes.push_back(c);
    return codes;
}

template <typename Codes> int box_pieces(const RomGlyphs& glyphs, const Codes& codes) {
    int n = 0;
    for (const int code : codes)
        n += is_box_piece(glyphs[static_cast<std::size_t>(code)]) ? 1 : 0;
    return n;
}

QString letters_reason(const char* page, const LetterCount& count, const QString& where) {
    return QStringLiteral("%1: %2 ékezetes betűből %3 hasonlít az alapbetűjére %4")
        .arg(QLatin1String(page))
        .arg(count.shown)
        .arg(count.alike)
        .arg(where);
}

} // namespace

bool looks_like_letter_of(const Glyph& letter, const Glyph& base) {
    return !looks_like_box_piece(letter) && lower_distance(letter, base) <= LETTER_TOLERANCE;
}

CodePageGuess guess_code_page(const RomGlyphs& glyphs) {
    CodePageGuess guess;
    guess.page = &default_rom_code_page();

    // ISO 8859: letters where the DOS pages draw boxes.
    const std::vector<int> high = codes_from(0xC0, 0xFF);
    const char* best_iso = nullptr;
    LetterCount best_count;
    for (const char* name : ISO_LATIN_PAGES) {
        const LetterCount count =
            count_letters(glyphs, *code_page_named(QString::fromLatin1(name)), high);
        if (count.alike >= ISO_LETTERS_LEAST && count.alike * 5 >= count.shown * 2 &&
            count.alike > best_count.alike) {
            best_iso = name;
            best_count = count;
        }
    }
    if (best_iso) {
        guess.page = code_page_named(QString::fromLatin1(best_iso));
        guess.plain = true;
        guess.reasons << letters_reason(best_iso, best_count,
                                        QStringLiteral("a 0xC0–0xFF kódokon"));
        return guess;
    }

    // Shapes tell nothing when the ASCII letters are not letters (a ROM of
    // one repeated line, noise), the boxes tell nothing either.
    const int letter_boxes =
        box_pieces(glyphs, codes_from('A', 'Z')) + box_pieces(glyphs, codes_from('a', 'z'));
    if (letter_boxes > ASCII_BOXES_MOST) {
        guess.reasons << QStringLiteral("az ASCII betűk közül %1 keretrajz-elemnek látszik: "
                                        "az alakok nem döntenek")
                             .arg(letter_boxes);
        return guess;
    }

    // CP437: box-drawing pieces where CP852 has letters.
    const int dos_boxes = box_pieces(glyphs, DOS_BOX_CODES);
    const int boxes = box_pieces(glyphs, CP852_LETTERS_CP437_BOXES);
    guess.reasons << QStringLiteral("a 852-es kódlap %1 betűjének helyéből %2 keretrajz-elem")
                         .arg(CP852_LETTERS_CP437_BOXES.size())
                         .arg(boxes);
    if (boxes >= BOX_PLAIN && dos_boxes >= DOS_BOX_PLAIN) {
        guess.page = code_page_named(u"cp437");
        guess.plain = true;
        return guess;
    }

    // CP850: its letters look like letters where CP852's do not.
    const CodePageTable& cp850 = *code_page_named(u"cp850");
    const std::vector<int> differ = letters_differ(cp850, default_rom_code_page());
    const LetterCount as_850 = count_letters(glyphs, cp850, differ);
    const LetterCount as_852 = count_letters(glyphs, default_rom_code_page(), differ);
    const QString where = QStringLiteral("ott, ahol a két kódlap betűi különböznek");
    guess.reasons << letters_reason("cp850", as_850, where)
                  << letters_reason("cp852", as_852, where);
    if (as_850.alike >= as_852.alike + CP850_MARGIN && as_850.alike >= 2 * as_852.alike) {
        guess.page = &cp850;
        guess.plain = true;
    }
    return guess;
}

} // namespace tvc
