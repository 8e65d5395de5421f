#pragma once
// DOS code-page font files: the MS-DOS "FONT" and DR-DOS "DRFONT" forms of
// .cpi, and kbd's .cp (one code page of a .cpi, without the file header).
// The 8x8 font of the code page asked for (tvcfont --codepage) is read when
// the file has it, else that of page 852, else that of the first page; it is
// placed by that page's table where there is one.

#include "formats/loader/font_import.h"

#include <cstdint>
#include <span>

namespace tvc {

FontImport read_cpi_font(std::span<const std::uint8_t> bytes, const FontReadOptions& options = {});

// The "FONT" or "DRFONT" signature of a .cpi file.
bool is_cpi_font(std::span<const std::uint8_t> head);

} // namespace tvc
