#pragma once
// The program's icon, drawn from glyphs of the default font: "TVC" in the
// three ink colours of the default palette on the window's dark background.

#include "model/font_data.h"

#include <QByteArray>
#include <QImage>

#include <vector>

namespace tvc {

// One square picture of the icon, `size` pixels wide. Where "TVC" does not fit
// (16 pixels), the "T" alone stands for it.
QImage render_app_icon(const FontData& font, int size);

// A Windows .ico file holding `images` (square, at most 256 pixels): the large
// ones as PNG, the small ones as 32-bit bitmaps, which every reader accepts.
QByteArray ico_file(const std::vector<QImage>& images);

} // namespace tvc
