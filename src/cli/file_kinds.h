#pragma once
// Which row of the table of formats a tvcfont path stands for: an input is a
// picture (a font sheet) or a font file, an output names a writer.

#include <QString>

namespace tvc {

struct FontFormat;

// The writer that the output path's extension names; null for any other.
const FontFormat* output_format_for(const QString& path);

// True for the font sheet's extensions (.png, .bmp, .jpg, .jpeg): such an
// input is a picture, not a font file.
bool is_sheet_input(const QString& path);

// True when the input's extension names no format and its content begins as
// a PNG, BMP, JPEG or GIF picture does: the content decides, as for fonts.
bool is_unnamed_picture(const QString& path);

// True when the path ends in .png.
bool is_png_path(const QString& path);

// ".fnt, .bin, .c, .h, .asm vagy .png": every output extension, for the
// usage error of an output that cannot be written.
QString writable_extensions_text();

} // namespace tvc
