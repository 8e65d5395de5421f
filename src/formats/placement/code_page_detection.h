#pragma once
// Which code page a 256-glyph font that does not say so is in, told from its
// glyphs' shapes: an accented letter looks like its base letter below its
// mark, and a box-drawing piece runs in straight lines to the cell's edges.
// CP852, the page PC ROM fonts have always been read by, unless the shapes
// plainly say otherwise.

#include "formats/placement/code_pages.h"
#include "model/font_data.h"

#include <QStringList>

#include <array>

namespace tvc {

struct CodePageGuess {
    const CodePageTable* page = nullptr; // never null
    bool plain = false;                  // the shapes chose a page other than CP852
    QStringList reasons;                 // Hungarian, what the shapes showed
};

// The 256 glyphs of codes 0..255, each in an 8x8 cell.
using RomGlyphs = std::array<Glyph, 256>;

CodePageGuess guess_code_page(const RomGlyphs& glyphs);

// A line from an edge of the cell to its middle, and more than one, one of
// them running down or to the right: a box-drawing piece.
bool looks_like_box_piece(const Glyph& g);

// An accented letter over its base letter: the lower rows nearly the same,
// and not a box-drawing piece.
bool looks_like_letter_of(const Glyph& letter, const Glyph& base);

} // namespace tvc
