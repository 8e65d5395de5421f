#pragma once
// One frame of the scroller: the text drawn in the current font and palette at
// a scroll position, 133x8 pixels, and its enlargement to the 800x44 picture
// on screen. Shared by the scroller panel and the command line.

#include "model/font_data.h"
#include "model/palettes.h"
#include "scroller/scroll_text.h"

#include <QImage>
#include <QString>

#include <cstdint>

namespace tvc {

inline constexpr int FRAME_WIDTH = 133;
inline constexpr int FRAME_HEIGHT = 8;
inline constexpr int SCROLL_SCALE = 6;
inline constexpr int VIEW_WIDTH = 800;
inline constexpr int VIEW_HEIGHT = 44;

// The frame column where the first repetition of `text` starts at scroll
// position `scroll_x` (>= 0): 0 or less. Two positions with the same start
// give the same frame.
std::int64_t frame_pen(const ScrollText& text, std::int64_t scroll_x);

// The 133x8 frame of `text` at scroll position `scroll_x` (>= 0), in
// Format_RGB32.
QImage render_frame(const ScrollText& text, std::int64_t scroll_x, const Palette& palette,
                    const FontData& font);
// The same for a text that is read just for this frame.
QImage render_frame(const QString& text, std::int64_t scroll_x, const Palette& palette,
                    const FontData& font);

// The 133x8 frame enlarged to 800x44 by nearest neighbour (a picture of any
// other size gives a black one).
QImage enlarge_frame(const QImage& frame);

// The same two steps into pictures kept from one frame to the next, which
// are written in place once they have the right size and format (the
// running scroller allocates nothing per frame).
void render_frame_into(QImage& frame, const ScrollText& text, std::int64_t scroll_x,
                       const Palette& palette, const FontData& font);
void enlarge_frame_into(const QImage& frame, QImage& out);

} // namespace tvc
