#include "accent_composer.h"

#include "slot_tables.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <map>

namespace tvc {

const std::array<AccentedLetter, 18> ACCENTED_LETTERS = {{
    {96, 65, AccentMark::Acute},        // á
    {97, 69, AccentMark::Acute},        // é
    {98, 73, AccentMark::Acute},        // í
    {99, 79, AccentMark::Acute},        // ó
    {100, 79, AccentMark::Diaeresis},   // ö
    {101, 79, AccentMark::DoubleAcute}, // ő
    {102, 85, AccentMark::Acute},       // ú
    {103, 85, AccentMark::Diaeresis},   // ü
    {104, 85, AccentMark::DoubleAcute}, // ű
    {105, 33, AccentMark::Acute},       // Á
    {106, 37, AccentMark::Acute},       // É
    {107, 41, AccentMark::Acute},       // Í
    {108, 47, AccentMark::Acute},       // Ó
    {109, 47, AccentMark::Diaeresis},   // Ö
    {110, 47, AccentMark::DoubleAcute}, // Ő
    {111, 53, AccentMark::Acute},       // Ú
    {112, 53, AccentMark::Diaeresis},   // Ü
    {113, 53, AccentMark::DoubleAcute}, // Ű
}};

std::optional<AccentedLetter> accented_letter(int slot) {
    for (const AccentedLetter& letter : ACCENTED_LETTERS)
        if (letter.slot == slot)
            return letter;
    return std::nullopt;
}

namespace {

// The extent of a glyph's lit pixels; empty (top > bottom) for a blank one.
struct Bounds {
    int top = GLYPH_ROWS;
    int bottom = -1;
    int left = GLYPH_COLUMNS;
    int right = -1;
    bool empty() const { return bottom < top; }
    int centre2() const { return left + right; }
};

Bounds bounds_of(const Glyph& g) {
    Bounds b;
    for (int r = 0; r < GLYPH_ROWS; ++r)
        for (int c = 0; c < GLYPH_COLUMNS; ++c)
            if (glyph_pixel(g, c, r)) {
                b.top = std::min(b.top, r);
                b.bottom = std::max(b.bottom, r);
                b.left = std::min(b.left, c);
                b.right = std::max(b.right, c);
            }
    return b;
}

int pixel_count(const Glyph& g) {
    int n = 0;
    for (const std::uint8_t row : g)
        n += std::popcount(unsigned(row));
    return n;
}

Glyph united(const Glyph& a, const Glyph& b) {
    Glyph out{};
    for (std::size_t r = 0; r < GLYPH_BYTES; ++r)
        out[r] = static_cast<std::uint8_t>(a[r] | b[r]);
    return out;
}

// The glyph moved by whole columns and rows; what leaves the cell is lost.
Glyph moved(const Glyph& g, int dx, int dy) {
    Glyph out{};
    for (int r = 0; r < GLYPH_ROWS; ++r)
        for (int c = 0; c < GLYPH_COLUMNS; ++c)
            if (glyph_pixel(g, c, r) && is_valid_cell(c + dx, r + dy))
                set_glyph_pixel(out, c + dx, r + dy, true);
    return out;
}

// The pieces of a glyph whose pixels touch, diagonals included; in the
// order of their first pixel, row by row.
std::vector<Glyph> pieces_of(const Glyph& g) {
    std::vector<Glyph> pieces;
    Glyph seen{};
    for (int r0 = 0; r0 < GLYPH_ROWS; ++r0)
        for (int c0 = 0; c0 < GLYPH_COLUMNS; ++c0) {
            if (!glyph_pixel(g, c0, r0) || glyph_pixel(seen, c0, r0))
                continue;
            Glyph piece{};
            std::vector<std::pair<int, int>> todo{{c0, r0}};
            set_glyph_pixel(seen, c0, r0, true);
            while (!todo.empty()) {
                const auto [c, r] = todo.back();
                todo.pop_back();
                set_glyph_pixel(piece, c, r, true);
                for (int dr = -1; dr <= 1; ++dr)
                    for (int dc = -1; dc <= 1; ++dc) {
                        const int nc = c + dc;
                        const int nr = r + dr;
                        if (is_valid_cell(nc, nr) && glyph_pixel(g, nc, nr) &&
                            !glyph_pixel(seen, nc, nr)) {
                            set_glyph_pixel(seen, nc, nr, true);
                            todo.emplace_back(nc, nr);
                        }
                    }
            }
            pieces.push_back(piece);
        }
    return pieces;
}

// A glyph split into its body (the pieces that reach its lowest lit row, and
// whatever reaches down into their rows) and the marks drawn wholly above it.
struct Split {
    Glyph body{};
    Glyph marks{};
};

Split split_of(const Glyph& g) {
    Split split;
    const std::vector<Glyph> pieces = pieces_of(g);
    const int lowest = bounds_of(g).bottom;
    int body_top = GLYPH_ROWS;
    for (const Glyph& piece : pieces) {
        const Bounds b = bounds_of(piece);
        if (b.bottom == lowest)
            body_top = std::min(body_top, b.top);
    }
    for (const Glyph& piece : pieces) {
        if (bounds_of(piece).bottom < body_top)
            split.marks = united(split.marks, piece);
        else
            split.body = united(split.body, piece);
    }
    return split;
}

struct Run {
    int left;
    int right;
};

std::vector<Run> runs_of(std::uint8_t row) {
    std::vector<Run> runs;
    for (int c = 0; c < GLYPH_COLUMNS; ++c) {
        if (!(row & column_mask(c)))
            continue;
        int end = c;
        while (end + 1 < GLYPH_COLUMNS && (row & column_mask(end + 1)))
            ++end;
        runs.push_back({c, end});
        c = end;
    }
    return runs;
}

// How thick the letter's vertical stems are: the most common width of the
// leftmost run of its rows (the narrower on a tie).
int stem_width(const Glyph& g) {
    std::map<int, int> widths;
    for (const std::uint8_t row : g) {
        const std::vector<Run> runs = runs_of(row);
        if (!runs.empty())
            ++widths[runs.front().right - runs.front().left + 1];
    }
    int best = 1;
    int best_count = 0;
    for (const auto& [width, count] : widths)
        if (count > best_count) {
            best = width;
            best_count = count;
        }
    return best;
}

// A row that draws a horizontal stroke: some run wider than a stem.
bool is_stroke(std::uint8_t row, int stem) {
    for (const Run& run : runs_of(row))
        if (run.right - run.left + 1 > stem)
            return true;
    return false;
}

std::uint8_t run_byte(int left, int right) {
    std::uint8_t b = 0;
    for (int c = std::max(0, left); c <= std::min(right, GLYPH_COLUMNS - 1); ++c)
        b = static_cast<std::uint8_t>(b | column_mask(c));
    return b;
}

// A row of the letter's middle that crosses two stems, as the diaeresis
// stands over them: the row with two or more runs nearest to the middle.
std::optional<std::pair<Run, Run>> stems_of(const Glyph& body) {
    const Bounds b = bounds_of(body);
    std::optional<std::pair<Run, Run>> best;
    int best_distance = GLYPH_ROWS * 2;
    for (int r = b.top; r <= b.bottom; ++r) {
        const std::vector<Run> runs = runs_of(body[r]);
        const int distance = std::abs(2 * r - (b.top + b.bottom));
        if (runs.size() >= 2 && distance < best_distance) {
            best = std::pair{runs.front(), runs.back()};
            best_distance = distance;
        }
    }
    return best;
}

// Most pixels a mark may have in height; beyond it the piece above a
// letter is not an accent (a box-drawing piece or a second letter).
constexpr int MAX_MARK_ROWS = 3;
// A letter is squeezed to no fewer rows than this.
constexpr int MIN_LETTER_ROWS = 3;
// A row that differs from its neighbour in more pixels than this is part of
// the letter's shape, not of its straight middle.
constexpr int MAX_DROPPED_ROW_CHANGE = 1;

// Where the mark touches the letter, the letter is told by its rows: the
// lowest rows of the accented letter that are the base letter's rows, in
// order, with rows of the base left out where the designer squeezed it.
std::optional<Split> split_by_base(const Glyph& accented, const Glyph& base) {
    const Glyph plain = without_marks(base);
    const Bounds p = bounds_of(plain);
    const Bounds a = bounds_of(accented);
    if (p.empty() || a.bottom != p.bottom)
        return std::nullopt;
    int b = p.bottom;
    int r = a.bottom;
    for (; r >= a.top && b >= p.top; --r, --b) {
        while (b >= p.top && plain[b] != accented[r])
            --b;
        if (b < p.top)
            break;
    }
    const int body_top = r + 1;
    if (a.bottom - body_top + 1 < MIN_LETTER_ROWS || body_top <= a.top)
        return std::nullopt;
    Split split;
    for (int row = 0; row < GLYPH_ROWS; ++row)
        (row < body_top ? split.marks : split.body)[row] = accented[row];
    return split;
}

} // namespace

int AccentShape::top() const {
    return bounds_of(pixels).top;
}

int AccentShape::bottom() const {
    return bounds_of(pixels).bottom;
}

std::optional<AccentShape> accent_of(const Glyph& accented, const Glyph& base) {
    if (is_blank(accented))
        return std::nullopt;
    Split split = split_of(accented);
    if (is_blank(split.marks))
        split = split_by_base(accented, base).value_or(split);
    const Bounds mark = bounds_of(split.marks);
    const Bounds body = bounds_of(split.body);
    if (mark.empty() || mark.bottom - mark.top + 1 > MAX_MARK_ROWS)
        return std::nullopt;
    AccentShape shape;
    shape.pixels = split.marks;
    shape.gap = body.top - mark.bottom - 1;
    shape.letter_centre2 = body.centre2();
    return shape;
}

Glyph without_marks(const Glyph& letter) {
    if (is_blank(letter))
        return letter;
    return split_of(letter).body;
}

Glyph squeezed_to(const Glyph& letter, int top_row) {
    const Bounds b = bounds_of(letter);
    if (b.empty() || b.top >= top_row)
        return letter;
    const int stem = stem_width(letter);
    std::vector<std::uint8_t> rows(letter.begin() + b.top, letter.begin() + b.bottom + 1);
    int to_drop = top_row - b.top;
    while (to_drop > 0 && static_cast<int>(rows.size()) > MIN_LETTER_ROWS) {
        const int n = static_cast<int>(rows.size());
        int best = -1;
        std::array<int, 4> best_key{};
        for (int i = 1; i + 1 < n; ++i) {
            if (is_stroke(rows[i], stem))
                continue;
            const int change = std::min(std::popcount(unsigned(rows[i] ^ rows[i - 1])),
                                        std::popcount(unsigned(rows[i] ^ rows[i + 1])));
            if (change > MAX_DROPPED_ROW_CHANGE)
                continue;
            int first = i;
            int last = i;
            while (first > 0 && rows[first - 1] == rows[i])
                --first;
            while (last + 1 < n && rows[last + 1] == rows[i])
                ++last;
            const std::array<int, 4> key{change, -(last - first + 1), std::abs(2 * i - (n - 1)), i};
            if (best < 0 || key < best_key) {
                best = i;
                best_key = key;
            }
        }
        if (best < 0)
            break;
        rows.erase(rows.begin() + best);
        --to_drop;
    }
    Glyph out{};
    const int first_row = b.bottom + 1 - static_cast<int>(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i)
        out[first_row + i] = rows[i];
    return out;
}

// Two strokes of the acute side by side, as far apart as designers draw
// them: two blank columns between strokes two pixels wide.
Glyph stroke_pair(const Glyph& acute) {
    const Bounds a = bounds_of(acute);
    const std::vector<Run> foot = runs_of(acute[a.bottom]);
    const int width = foot.front().right - foot.front().left + 1;
    const int step = width == 1 ? 3 : 2 * width;
    const Glyph stroke = moved(acute, -a.left, 0);
    return united(stroke, moved(stroke, step, 0));
}

std::optional<AccentShape> double_acute_from(const std::optional<AccentShape>& acute,
                                             const std::optional<AccentShape>& diaeresis) {
    // A flat acute (one row) has no slant to lend, and a pair of strokes that
    // does not fit in the cell is no mark.
    const Glyph pair = acute ? stroke_pair(acute->pixels) : Glyph{};
    if (acute && acute->bottom() > acute->top() &&
        pixel_count(pair) == 2 * pixel_count(acute->pixels)) {
        // Over the higher of the two letters' bodies, from the higher mark's top.
        AccentShape shape = *acute;
        int top = acute->top();
        int body_top = acute->bottom() + acute->gap + 1;
        if (diaeresis) {
            top = std::min(top, diaeresis->top());
            body_top = std::max(body_top, diaeresis->bottom() + diaeresis->gap + 1);
        }
        shape.pixels = moved(pair, 0, top);
        shape.gap = std::max(0, body_top - shape.bottom() - 1);
        shape.letter_centre2 = bounds_of(shape.pixels).centre2();
        return shape;
    }
    if (diaeresis &&
        pixel_count(moved(diaeresis->pixels, 1, 0)) == pixel_count(diaeresis->pixels)) {
        // Each dot leans right as an acute does, one column per row upwards; a
        // dot one row high gains the row above it (or below it, at the top).
        AccentShape shape = *diaeresis;
        const Bounds d = bounds_of(diaeresis->pixels);
        Glyph slanted{};
        for (int r = d.top; r <= d.bottom; ++r)
            slanted[r] = static_cast<std::uint8_t>(diaeresis->pixels[r] >> (d.bottom - r));
        if (d.top == d.bottom) {
            if (d.top > 0) {
                slanted[d.top - 1] = static_cast<std::uint8_t>(slanted[d.top] >> 1);
            } else {
                slanted[d.top + 1] = slanted[d.top];
                slanted[d.top] = static_cast<std::uint8_t>(slanted[d.top] >> 1);
                shape.gap = std::max(0, shape.gap - 1);
            }
        }
        shape.pixels = slanted;
        return shape;
    }
    return std::nullopt;
}

AccentShape built_in_accent(const Glyph& letter, AccentMark mark) {
    const Glyph body = without_marks(letter);
    const Bounds b = bounds_of(body);
    const int stem = stem_width(body);
    const int top = std::max(0, b.top - 2);
    const std::pair<Run, Run> stems = stems_of(body).value_or(
        std::pair{Run{b.left, b.left + stem - 1}, Run{b.right - stem + 1, b.right}});
    const std::uint8_t dots =
        static_cast<std::uint8_t>(run_byte(stems.first.left, stems.first.right) |
                                  run_byte(stems.second.left, stems.second.right));

    // The acute is a stroke as thick as a stem, leaning right over two rows
    // and centred over the letter (half a column right when it cannot be).
    const int foot =
        std::clamp((b.centre2() - stem + 1) / 2, 0, std::max(0, GLYPH_COLUMNS - stem - 1));
    Glyph acute{};
    acute[top] = run_byte(foot + 1, foot + stem);
    acute[top + 1] = run_byte(foot, foot + stem - 1);

    AccentShape shape;
    shape.letter_centre2 = b.centre2();
    switch (mark) {
    case AccentMark::Acute:
        shape.pixels = acute;
        break;
    case AccentMark::Diaeresis:
        shape.pixels[top] = dots;
        shape.gap = 1;
        break;
    case AccentMark::DoubleAcute:
        shape.pixels = stroke_pair(acute);
        shape.letter_centre2 = bounds_of(shape.pixels).centre2();
        break;
    }
    return shape;
}

std::optional<Glyph> placed_accent(const Glyph& letter, const AccentShape& mark) {
    const Glyph body = without_marks(letter);
    if (is_blank(body) || is_blank(mark.pixels))
        return std::nullopt;
    const int needed_top = mark.bottom() + mark.gap + 1;
    const Glyph squeezed = squeezed_to(body, needed_top);
    const Bounds b = bounds_of(squeezed);
    // Where the letter could not give up enough rows, the mark moves up as far
    // as the cell allows.
    const int dy = -std::min(mark.top(), std::max(0, needed_top - b.top));
    const Bounds m = bounds_of(mark.pixels);
    const int shift2 = b.centre2() - mark.letter_centre2;
    int dx = shift2 >= 0 ? shift2 / 2 : -((1 - shift2) / 2);
    dx = std::clamp(dx, -m.left, GLYPH_COLUMNS - 1 - m.right);
    return united(squeezed, moved(mark.pixels, dx, dy));
}

namespace {

bool is_capital_slot(int slot) {
    return CAPITAL_ACCENTED_SLOTS.contains(slot) || CAPITAL_LETTER_SLOTS.contains(slot);
}

// The font's letters that carry `mark`, in the order they are asked to lend
// it for the letter of `for_slot`: the same case first, the same base letter
// first within a case.
std::vector<AccentedLetter> lenders(AccentMark mark, int for_slot) {
    const std::optional<AccentedLetter> target = accented_letter(for_slot);
    const bool capital = is_capital_slot(for_slot);
    const int base = target ? target->base_slot : -1;
    std::vector<std::pair<int, AccentedLetter>> ranked;
    for (const AccentedLetter& letter : ACCENTED_LETTERS) {
        if (letter.mark != mark || letter.slot == for_slot)
            continue;
        const bool same_case = is_capital_slot(letter.slot) == capital;
        const bool same_base =
            letter.base_slot == base || std::abs(letter.base_slot - base) == CASE_DISTANCE;
        ranked.emplace_back((same_case ? 0 : 2) + (same_base ? 0 : 1), letter);
    }
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<AccentedLetter> out;
    for (const auto& entry : ranked)
        out.push_back(entry.second);
    return out;
}

// The first lender's mark of the height most of them agree on: a mark read
// off one letter can be short by a row where its stroke happens to repeat a
// row of the letter (the acute's foot over the apex of A).
std::optional<AccentShape> lent_accent(const FontData& font, AccentMark mark, int for_slot) {
    const bool capital = is_capital_slot(for_slot);
    for (const bool same_case : {true, false}) {
        std::vector<AccentShape> shapes;
        for (const AccentedLetter& letter : lenders(mark, for_slot))
            if ((is_capital_slot(letter.slot) == capital) == same_case)
                if (std::optional<AccentShape> shape =
                        accent_of(glyph_at(font, letter.slot), glyph_at(font, letter.base_slot)))
                    shapes.push_back(*shape);
        if (shapes.empty())
            continue;
        std::map<int, int> heights;
        for (const AccentShape& shape : shapes)
            ++heights[shape.bottom() - shape.top()];
        int height = 0;
        int votes = 0;
        for (const auto& [h, n] : heights)
            if (n >= votes) {
                height = h;
                votes = n;
            }
        for (const AccentShape& shape : shapes)
            if (shape.bottom() - shape.top() == height)
                return shape;
    }
    return std::nullopt;
}

} // namespace

std::optional<AccentShape> font_accent(const FontData& font, AccentMark mark, int for_slot) {
    if (std::optional<AccentShape> shape = lent_accent(font, mark, for_slot))
        return shape;
    if (mark != AccentMark::DoubleAcute)
        return std::nullopt;
    return double_acute_from(lent_accent(font, AccentMark::Acute, for_slot),
                             lent_accent(font, AccentMark::Diaeresis, for_slot));
}

std::optional<Glyph> composed_letter(const FontData& font, int slot) {
    const std::optional<AccentedLetter> letter = accented_letter(slot);
    if (!letter)
        return std::nullopt;
    const Glyph base = glyph_at(font, letter->base_slot);
    if (is_blank(base))
        return std::nullopt;
    const AccentShape mark =
        font_accent(font, letter->mark, slot).value_or(built_in_accent(base, letter->mark));
    return placed_accent(base, mark);
}

ComposedFont composed_blank_letters(const FontData& font) {
    ComposedFont out{font, {}};
    for (const AccentedLetter& letter : ACCENTED_LETTERS) {
        if (!is_blank(glyph_at(font, letter.slot)))
            continue;
        if (const std::optional<Glyph> g = composed_letter(font, letter.slot)) {
            set_glyph_at(out.font, letter.slot, *g);
            out.composed.push_back(letter.slot);
        }
    }
    return out;
}

} // namespace tvc
