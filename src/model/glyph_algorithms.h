#pragma once
// Whole-glyph transformations as pure functions on 8 bytes. The editing
// operations wrap them with the undo entry and the status message.

#include "font_data.h"

#include <optional>

namespace tvc {

Glyph inverted(const Glyph& g);
// Circular shift by one row (dy) and/or one column (dx); rows rotate before
// bits. Values other than -1 and 1 leave that axis alone.
Glyph shifted(const Glyph& g, int dx, int dy);
Glyph mirrored_horizontally(const Glyph& g);
Glyph mirrored_vertically(const Glyph& g);

// The glyph with its bounding box moved to the middle of the cell (an odd
// spare column goes right, an odd spare row goes to the bottom). Empty when the
// glyph is blank; equal to the input when it is already centred.
std::optional<Glyph> centred(const Glyph& g);

// The glyph slid down until its lowest lit row is row 7; equal to the input
// when it is blank or already touches the bottom.
Glyph slid_to_bottom(const Glyph& g);

} // namespace tvc
