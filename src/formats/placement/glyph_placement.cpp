/*
 * Fits the glyphs of a foreign bitmap font into the slots of a TVC font. place_source_font settles
 * the baseline, measures the box around all rasters, refuses what is empty or too large, and
 * passes one CellPlacer to one of three routes: by character, as a PC ROM, or by ASCII codes
 * alone. The ROM route rebuilds a ROM image for place_pc_rom, which converts CP852 directly and
 * sends other pages back through placement by character. The baseline has to come before the box,
 * because inferring it rewrites the glyphs' positions.
 */
#include "formats/placement/glyph_placement.h"

#include "formats/placement/code_page_detection.h"
#include "formats/placement/slot_unicode.h"
#include "formats/tvc/converters.h"
#include "formats/tvc/pc_rom_layout.h"
#include "model/slot_tables.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <array>
#include <climits>

namespace tvc {
namespace {

// The one slot that place_by_character leaves out of its list of missing characters.
constexpr int DEL_SLOT = 95;

// The smallest box that holds every glyph's raster, in font coordinates
// (x to the right of the origin, y up from the baseline).
struct Box {
    // The limits start inside out, so the first raster replaces all four. Right and top are
    // exclusive: a raster 5 wide at left 0 gives right 5 and width 5.
    int left = INT_MAX, right = INT_MIN, bottom = INT_MAX, top = INT_MIN;
    // Ask this before width() or height(): on an untouched box their subtractions overflow.
    bool empty() const { return left > right; }
    int width() const { return right - left; }
    int height() const { return top - bottom; }
};

Box raster_union(const std::vector<SourceGlyph>& glyphs) {
    Box box;
    for (const auto& g : glyphs) {
        // A glyph without area has nothing to fit, and its position must not stretch the box.
        if (g.width <= 0 || g.height <= 0)
            continue;
        box.left = std::min(box.left, g.left);
        box.right = std::max(box.right, g.left + g.width);
        box.bottom = std::min(box.bottom, g.bottom);
        box.top = std::max(box.top, g.bottom + g.height);
    }
    return box;
}

// Rows count from the top, so the search runs upwards from the last one; -1 means the glyph is
// blank.
int lowest_ink_row(const SourceGlyph& g) {
    for (int r = g.height - 1; r >= 0; --r)
        if (g.rows[r] != 0)
            return r;
    return -1;
}

bool is_capital(const SourceGlyph& g) {
    const auto capital = [](std::uint32_t c) { return c >= 'A' && c <= 'Z'; };
    // A character named by the font outranks its code. The code is read as ASCII because the
    // baseline is inferred before codes are turned into characters.
    if (!g.characters.empty())
        return capital(g.characters.front());
    return g.code && capital(*g.code);
}

// Where the format does not say, the baseline is the row on which most capital
// letters end; without capitals it is the raster's bottom row.
void infer_baseline(SourceFont& font) {
    // One counter for each raster row, so glyphs must be no taller than GLYPH_ROWS. Blank capitals
    // cast no vote.
    std::array<int, GLYPH_ROWS> votes{};
    for (const auto& g : font.glyphs)
        if (is_capital(g))
            if (const int row = lowest_ink_row(g); row >= 0)
                ++votes[row];
    // On a tie max_element returns the first maximum, which is the upper of the rows.
    auto* const best = std::max_element(votes.begin(), votes.end());
    for (auto& g : font.glyphs) {
        const int baseline_row = *best > 0 ? static_cast<int>(best - votes.begin()) : g.height - 1;
        // Puts the baseline row at y 0. With 8 rows and capitals ending on row 6, bottom becomes 6
        // - 7 = -1, leaving one row for descenders. Without votes the baseline row is the glyph's
        // last, so bottom is 0.
        g.bottom = baseline_row - (g.height - 1);
    }
}

// Puts each glyph into the 8x8 cell: the union of the rasters left-aligned,
// and its baseline on TVC_BASELINE_ROW as far as the cell allows.
class CellPlacer {
public:
    explicit CellPlacer(const Box& box) : box_(box) {
        // Moves the box down until y 0 falls on row 6, but not past the cell's lower edge. A box
        // from -1 to 5 gets min(7 - 5, 8 - 6) = 2, and its baseline lands on 5 - 1 - 0 + 2 = 6. A
        // box from 0 to 8 would need -1, gets 0, and stands on row 7. The box must be no taller
        // than the cell, or clamp's limits would be reversed.
        shift_ = std::clamp(TVC_BASELINE_ROW + 1 - box.top, 0, GLYPH_ROWS - box.height());
    }
    Glyph place(const SourceGlyph& g) const {
        Glyph cell{};
        // Measured from the common left edge, so glyphs keep their offsets to one another: with
        // the box at -1, a glyph at 0 starts in column 1.
        const int column = g.left - box_.left;
        for (int r = 0; r < g.height; ++r) {
            // Raster rows run downwards and y runs upwards, so the row is flipped twice. In a
            // 7-row glyph with bottom 0 and box top 7, row 0 has y 6 and lands on cell row 0 when
            // the shift is 0.
            const int y = g.bottom + (g.height - 1 - r);
            const int row = box_.top - 1 - y + shift_;
            // Drops bits to the right of the raster's width: for width 5 the mask is the low byte
            // of 0xFF00 >> 5, which is 0xF8.
            const std::uint8_t bits = static_cast<std::uint8_t>(
                g.rows[r] & static_cast<std::uint8_t>(0xFF00u >> g.width));
            cell[row] = static_cast<std::uint8_t>(cell[row] | (bits >> column));
        }
        return cell;
    }

private:
    Box box_;
    int shift_ = 0;
};

QString missing_name(int slot) {
    return slot == 0 ? QStringLiteral("SPC") : SLOT_NAMES[slot];
}

QString character_text(char32_t c) {
    return QString::fromUcs4(&c, 1);
}

// A single labelled glyph is enough, and a composed character counts as a label.
bool has_characters(const SourceFont& font) {
    return std::any_of(font.glyphs.begin(), font.glyphs.end(), [](const SourceGlyph& g) {
        return !g.characters.empty() || !g.composed.empty();
    });
}

// Gives glyphs that only have a code the character of that code, where the
// file says what its codes mean; the page given replaces what the file said.
void characters_from_codes(SourceFont& font) {
    FontCodes codes = font.codes;
    if (font.given_page) {
        codes = {false, font.given_page};
        for (auto& g : font.glyphs)
            if (g.code) {
                // The loop below fills only glyphs without characters, so the file's own labels
                // must go first for the given page to take effect. Glyphs without a code keep
                // theirs, having nothing to replace them.
                g.characters.clear();
                g.composed.clear();
            }
    }
    if (codes.untold())
        return;
    for (auto& g : font.glyphs)
        if (g.characters.empty() && g.code)
            if (const char32_t c = code_to_unicode(codes, *g.code))
                g.characters.push_back(c);
}

CodePageChoice choice_of(const CodePageTable& page, CodePageOrigin origin,
                         QStringList reasons = {}) {
    return {QLatin1String(page.name), origin, std::move(reasons)};
}

// Every character a slot asks for, its own or a stand-in: the only ones
// whose glyph placement looks up. A font may name millions of others.
const QSet<char32_t>& wanted_characters() {
    // Built once, on first use, since the slot tables do not depend on the font.
    static const QSet<char32_t> wanted = [] {
        QSet<char32_t> set;
        for (int slot = 0; slot < GLYPH_COUNT; ++slot) {
            for (const char32_t c : slot_own_characters(slot))
                set.insert(c);
            for (const char32_t c : slot_stand_ins(slot))
                set.insert(c);
        }
        return set;
    }();
    return wanted;
}

FontImport place_by_character(const SourceFont& font, const CellPlacer& placer) {
    const QSet<char32_t>& wanted = wanted_characters();
    QHash<char32_t, int> glyph_of;
    for (int i = 0; i < static_cast<int>(font.glyphs.size()); ++i)
        for (const char32_t c : font.glyphs[i].characters)
            if (wanted.contains(c) && !glyph_of.contains(c))
                glyph_of.insert(c, i); // the first glyph of a character wins
    // A separate pass after all plain characters, so a glyph that names é outright beats one that
    // composes it, even if it comes later in the font.
    for (int i = 0; i < static_cast<int>(font.glyphs.size()); ++i)
        for (const char32_t c : font.glyphs[i].composed)
            if (wanted.contains(c) && !glyph_of.contains(c))
                glyph_of.insert(c, i);

    FontImport result;
    FontData cells{};
    std::array<bool, GLYPH_COUNT> placed{};
    for (int slot = 0; slot < GLYPH_COUNT; ++slot)
        for (const char32_t c : slot_own_characters(slot))
            if (!placed[slot] && glyph_of.contains(c)) {
                set_glyph_at(cells, slot, placer.place(font.glyphs[glyph_of.value(c)]));
                placed[slot] = true;
            }
    // A relative stands in only with a glyph no other slot shows: some fonts
    // map ☐ to the full stop's glyph, which must not become the frame icon.
    const auto shown_elsewhere = [&](int slot, const Glyph& glyph) {
        for (int other = 0; other < GLYPH_COUNT; ++other)
            if (other != slot && placed[other] && glyph_at(cells, other) == glyph)
                return true;
        return false;
    };
    for (int slot = 0; slot < GLYPH_COUNT; ++slot) {
        for (const char32_t c : slot_stand_ins(slot)) {
            if (placed[slot] || !glyph_of.contains(c))
                continue;
            const Glyph glyph = placer.place(font.glyphs[glyph_of.value(c)]);
            // A rejected relative does not end the search; the slot's next one gets its turn.
            if (shown_elsewhere(slot, glyph))
                continue;
            set_glyph_at(cells, slot, glyph);
            placed[slot] = true;
            result.stand_ins << SLOT_NAMES[slot] + QStringLiteral(" ← ") + character_text(c);
        }
        if (!placed[slot] && slot != DEL_SLOT)
            result.missing << missing_name(slot);
    }
    result.font = cells;
    return result;
}

// The glyphs of codes 0..255 of a ROM, each filling its 8x8 cell.
SourceFont rom_source_font(std::span<const std::uint8_t> rom, const CodePageTable& page) {
    SourceFont font;
    font.codes = {false, &page};
    // A trailing part of a glyph is dropped and glyphs past the 256th are ignored: 100 bytes give
    // 12 glyphs.
    const std::size_t count = std::min<std::size_t>(rom.size() / GLYPH_BYTES, PC_ROM_GLYPHS);
    for (std::size_t code = 0; code < count; ++code) {
        SourceGlyph g;
        g.width = GLYPH_COLUMNS;
        g.height = GLYPH_ROWS;
        // Comes to -1, so raster row 6 lies on the baseline, in agreement with the fixed box in
        // place_pc_rom.
        g.bottom = TVC_BASELINE_ROW + 1 - GLYPH_ROWS;
        std::copy_n(rom.begin() + static_cast<std::ptrdiff_t>(code * GLYPH_BYTES), GLYPH_BYTES,
                    g.rows.begin());
        g.code = static_cast<std::uint32_t>(code);
        if (const char32_t c = code_to_unicode(font.codes, g.code.value()))
            g.characters.push_back(c);
        font.glyphs.push_back(g);
    }
    return font;
}

// No characters and 256 glyphs: the glyphs of codes 0..255 (by their code,
// else by their place) form a PC ROM font.
FontImport place_as_pc_rom(const SourceFont& font, const CellPlacer& placer) {
    // Starts zeroed at full size: codes the font lacks stay blank, and place_pc_rom gets enough
    // bytes to judge the page by shapes.
    std::vector<std::uint8_t> rom(PC_ROM_BYTES);
    std::array<bool, PC_ROM_GLYPHS> taken{};
    for (std::size_t i = 0; i < font.glyphs.size(); ++i) {
        const auto& g = font.glyphs[i];
        const std::uint32_t code = g.code.value_or(static_cast<std::uint32_t>(i));
        // The first glyph of a code wins, and codes beyond the ROM are dropped.
        if (code >= PC_ROM_GLYPHS || taken[code])
            continue;
        taken[code] = true;
        const Glyph cell = placer.place(g);
        std::copy(cell.begin(), cell.end(), rom.begin() + code * GLYPH_BYTES);
    }
    // The user's page outranks the file's. If both are null, place_pc_rom chooses the page itself
    // and ignores the origin passed here.
    const CodePageTable* stated = font.given_page ? font.given_page : font.codes.page;
    FontImport result =
        place_pc_rom(rom, stated, font.given_page ? CodePageOrigin::Given : CodePageOrigin::Named);
    if (result.code_page.origin == CodePageOrigin::Detected)
        result.warnings << QStringLiteral("a font nem mondja meg, melyik jel melyik karakter: a "
                                          "256 jelet az alakjuk szerint a(z) %1 kódlap rendjében "
                                          "helyeztük el")
                               .arg(result.code_page.name);
    // Other pages went through place_by_character, which has already listed what is missing.
    if (result.code_page.name != QLatin1String(default_rom_code_page().name))
        return result;
    // The direct CP852 conversion reports no gaps, so a blank cell is taken as the sign of a
    // missing character.
    for (int slot = FIRST_HUN_SLOT; slot < GLYPH_COUNT; ++slot)
        if (is_blank(glyph_at(*result.font, slot)))
            result.missing << missing_name(slot);
    if (result.code_page.origin == CodePageOrigin::Default)
        result.warnings << QStringLiteral(
            "a font nem mondja meg, melyik jel melyik karakter: a 256 "
            "jelet a PC karakterkészlet (852-es kódlap) rendje szerint "
            "helyeztük el");
    return result;
}

// Codes of an unknown code page: only ASCII can be placed.
FontImport place_as_ascii(const SourceFont& font, const CellPlacer& placer) {
    // Labels a copy, because the font passed in is const. Glyphs without a code in 32..126 gain no
    // character here.
    SourceFont ascii = font;
    for (auto& g : ascii.glyphs)
        if (g.code && *g.code >= 32 && *g.code < 127)
            g.characters.push_back(*g.code);
    FontImport result = place_by_character(ascii, placer);
    result.warnings << QStringLiteral("a font kódlapja ismeretlen: csak az ASCII karakterek "
                                      "kerültek a helyükre");
    return result;
}

// A font whose codes the file does not explain, or names CP852 (the ROM
// layout that has always read those), with a whole ROM's glyphs.
bool covers_pc_rom(const SourceFont& font) {
    // A given page overrides the file's statement, so any other given page rules out the ROM
    // layout even if the file names CP852. Pages are compared by address, which works because they
    // all point into the one table.
    const bool rom_page = font.given_page
                              ? font.given_page == &default_rom_code_page()
                              : font.codes.untold() || font.codes.page == &default_rom_code_page();
    return font.glyphs.size() >= PC_ROM_GLYPHS && rom_page;
}

// The page the characters were placed by, as the file or the user said.
CodePageChoice stated_choice(const SourceFont& font) {
    if (font.given_page)
        return choice_of(*font.given_page, CodePageOrigin::Given);
    if (font.codes.page)
        return choice_of(*font.codes.page, CodePageOrigin::Named);
    // Reached when the characters came from the font's own labels or from Unicode codes, so there
    // is no page to name.
    return {};
}

} // namespace

QString oversize_refusal(int width, int height) {
    return QStringLiteral("a betűk %1×%2 képpontosak, a TVC betűi legfeljebb 8×8-asak "
                          "(nagyítás és levágás nélkül nem férnek el)")
        .arg(width)
        .arg(height);
}

std::optional<char32_t> composed_character(const std::vector<char32_t>& sequence) {
    if (sequence.empty())
        return std::nullopt;
    // Normal form C joins a base letter with its accents where Unicode has a single character for
    // them: e and U+0301 become é, while q and U+0301 remain two and give nothing.
    const QString text = QString::fromUcs4(sequence.data(), static_cast<qsizetype>(sequence.size()))
                             .normalized(QString::NormalizationForm_C);
    // Counted in code points, since a character above U+FFFF takes two QChars and would look like
    // two.
    const QList<uint> code_points = text.toUcs4();
    if (code_points.size() != 1)
        return std::nullopt;
    return static_cast<char32_t>(code_points.front());
}

std::optional<char32_t> SequenceComposer::compose(const std::vector<char32_t>& sequence) {
    if (composed_ >= MAX_COMPOSED_SEQUENCES) {
        passed_over_ = true;
        return std::nullopt;
    }
    // Counts attempts, whether or not they compose, since the normalisation is what costs time.
    ++composed_;
    return composed_character(sequence);
}

QString SequenceComposer::warning() const {
    // Ask after the last sequence: the flag is set when compose turns one away, so a font with
    // exactly the maximum gets no warning.
    if (!passed_over_)
        return {};
    return QStringLiteral("a fontban több mint %1 összetett karakter (kódpontsorozat) áll, a "
                          "többit nem vettük figyelembe")
        .arg(MAX_COMPOSED_SEQUENCES);
}

// Takes the font by value, because inferring the baseline and labelling by codes both change it.
FontImport place_source_font(SourceFont font) {
    if (!font.baseline_known)
        infer_baseline(font);
    const Box box = raster_union(font.glyphs);
    FontImport result;
    if (box.empty()) {
        result.refusal = QStringLiteral("a fájlban egyetlen betű sincs");
        return result;
    }
    const auto describe = [&](FontImport& import) {
        import.glyph_width = box.width();
        import.glyph_height = box.height();
        import.glyph_count = static_cast<int>(font.glyphs.size());
    };
    // The common box is tested, not single glyphs: two 8-wide rasters at left 0 and left 1 span 9
    // columns and are refused. CellPlacer relies on this having passed.
    if (box.width() > GLYPH_COLUMNS || box.height() > GLYPH_ROWS) {
        result.refusal = oversize_refusal(box.width(), box.height());
        describe(result);
        return result;
    }
    const CellPlacer placer(box);
    // Must be asked before characters_from_codes, which would label a CP852 font by its codes and
    // so divert it to placement by character.
    if (covers_pc_rom(font) && !has_characters(font)) {
        result = place_as_pc_rom(font, placer);
    } else {
        characters_from_codes(font);
        if (has_characters(font)) {
            result = place_by_character(font, placer);
            // Set afterwards, since place_by_character returns a new result and does not know the
            // page.
            result.code_page = stated_choice(font);
        } else if (covers_pc_rom(font)) {
            // Reached when a given CP852 page has cleared the file's own characters and the codes
            // supplied none in their place.
            result = place_as_pc_rom(font, placer);
        } else {
            result = place_as_ascii(font, placer);
        }
    }
    // The reader's warnings come first; one that placement repeats is kept once.
    result.warnings = font.warnings + result.warnings;
    result.warnings.removeDuplicates();
    // Done last, because the routes above replace the whole result, measurements included.
    describe(result);
    return result;
}

FontImport place_pc_rom(std::span<const std::uint8_t> rom, const CodePageTable* stated,
                        CodePageOrigin origin) {
    const CodePageTable& cp852 = default_rom_code_page();
    const CodePageTable* page = stated;
    CodePageChoice choice;
    if (stated) {
        choice = choice_of(*stated, origin);
    } else if (rom.size() >= PC_ROM_BYTES) {
        // The shapes are judged only when all 256 glyphs are there; a shorter ROM without a stated
        // page is read as CP852.
        RomGlyphs glyphs{};
        for (std::size_t c = 0; c < glyphs.size(); ++c)
            std::copy_n(rom.begin() + static_cast<std::ptrdiff_t>(c * GLYPH_BYTES), GLYPH_BYTES,
                        glyphs[c].begin());
        CodePageGuess guess = guess_code_page(glyphs);
        page = guess.page;
        choice = choice_of(*page, guess.plain ? CodePageOrigin::Detected : CodePageOrigin::Default,
                           std::move(guess.reasons));
    } else {
        page = &cp852;
        choice = choice_of(cp852, CodePageOrigin::Default);
    }
    FontImport result;
    // Holds however CP852 was arrived at: stated, guessed or by default.
    if (page == &cp852) {
        result.font = convert_pf_data(rom);
    } else {
        const SourceFont font = rom_source_font(rom, *page);
        // The whole cell, from -1 to 7, instead of a measured union. CellPlacer's shift is then 7
        // - 7 = 0 and its column 0, so the ROM's pixels stay exactly where they are.
        const Box box{0, GLYPH_COLUMNS, TVC_BASELINE_ROW + 1 - GLYPH_ROWS, TVC_BASELINE_ROW + 1};
        result = place_by_character(font, CellPlacer(box));
    }
    // Filled in after the branches, as place_by_character would have overwritten it.
    result.code_page = std::move(choice);
    return result;
}

} // namespace tvc
