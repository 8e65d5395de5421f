#pragma once
// Which files tvcfont reads as pictures and which formats it can write, both
// decided by the extension of the path in any case.

#include <QString>

#include <optional>

namespace tvc {

enum class OutputFormat {
    RawFont, // .fnt, .bin: the 1024 bytes
    Sheet,   // .png: the 512x256 font sheet
    CSource, // .c
    CHeader, // .h
    Z80Asm,  // .asm
};

// The format that the output path's extension names; none for any other.
std::optional<OutputFormat> output_format_for(const QString& path);

// True for .png, .bmp, .jpg and .jpeg: such an input is a font sheet, not a
// font file.
bool is_sheet_input(const QString& path);

// True when the path ends in .png.
bool is_png_path(const QString& path);

} // namespace tvc
