#pragma once
// The common last step of every reader of a foreign bitmap font: the glyphs,
// as the font positions them around its baseline and labels them (Unicode
// characters, or codes of a code page), placed into the 128 TVC slots.
//
// Each slot takes the glyph of its own character (ASCII, the Hungarian letters,
// the icons), or a close relative of an icon, which is reported. A font with no
// character information and 256 glyphs is taken as a PC ROM font. Glyphs stand
// in the 8x8 cell as the shipped fonts have them: the font's left edge on
// column 0 and its baseline on row 6 (the lowest row of a capital letter),
// unless the font is too tall for that. Fonts larger than 8x8 are refused.

#include "formats/loader/font_import.h"
#include "formats/placement/code_pages.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace tvc {

// Readers refuse fonts with more glyphs than this (the whole of Unicode's
// basic plane): it keeps the memory a header can ask for small.
inline constexpr std::size_t MAX_SOURCE_GLYPHS = 65536;

// The row of the TVC cell on which letters stand in the shipped fonts.
inline constexpr int TVC_BASELINE_ROW = 6;

// One glyph as the font draws it: a raster of at most 8x8 pixels placed
// around the origin in the manner of BDF's BBX.
struct SourceGlyph {
    int width = 0;  // raster columns, 0..8
    int height = 0; // raster rows, 0..8
    int left = 0;   // the raster's left column, counted from the origin
    int bottom = 0; // the raster's bottom row above the baseline (negative: below it)
    Glyph rows{};   // the first `height` rows from the top, bit 7 the left column
    std::vector<char32_t> characters;  // the Unicode characters the font says it is
    std::vector<char32_t> composed;    // characters a sequence of code points composes to
    std::optional<std::uint32_t> code; // the font's own number for it
};

struct SourceFont {
    std::vector<SourceGlyph> glyphs;
    // How `code` becomes a character for glyphs without `characters`, as the
    // file says.
    FontCodes codes;
    // The page the user chose: every glyph with a code is placed by it,
    // whatever the file says.
    const CodePageTable* given_page = nullptr;
    // False when the format does not say where the baseline is (PSF): it is
    // then taken from the lowest row of the capital letters.
    bool baseline_known = true;
    QStringList warnings;
};

// The refusal of a font whose glyphs are `width` x `height` pixels.
QString oversize_refusal(int width, int height);

// Places the glyphs into the TVC slots; a refusal when they do not fit 8x8.
FontImport place_source_font(SourceFont font);

// A PC ROM font (glyph c at bytes 8c..8c+7, any length) placed by the page
// stated (given by the user or named by the file, as `origin` says), else by
// the page its shapes plainly show, else as a CP852 ROM (convert_pf_data,
// exactly as it always was). The result names the page and how it was chosen.
FontImport place_pc_rom(std::span<const std::uint8_t> rom, const CodePageTable* stated,
                        CodePageOrigin origin = CodePageOrigin::Given);

// The one character that a sequence of code points (a base letter and
// combining accents) composes to, if there is one.
std::optional<char32_t> composed_character(const std::vector<char32_t>& sequence);

// A font's sequences composed one by one, at most MAX_COMPOSED_SEQUENCES of
// them: a font has a handful, and each costs a Unicode normalisation, so a
// table of millions would hold the window for seconds. The rest are passed
// over with a warning.
class SequenceComposer {
public:
    static constexpr std::size_t MAX_COMPOSED_SEQUENCES = 65536;

    std::optional<char32_t> compose(const std::vector<char32_t>& sequence);
    // The warning for the font when sequences were passed over; empty else.
    QString warning() const;

private:
    std::size_t composed_ = 0;
    bool passed_over_ = false;
};

} // namespace tvc
