#pragma once
// The font as source text for other toolchains: a C array (.c or .h) and Z80
// assembler `db` lines (.asm). One glyph per line, with its slot and display
// character in a comment.

#include "model/font_data.h"

#include <QByteArray>

namespace tvc {

enum class SourceKind {
    CSource, // a definition with external linkage, for a .c file
    CHeader, // a static definition inside an include guard, for a .h file
    Z80Asm,  // a label and `db 03Ch,...` lines
};

// UTF-8 text of the whole file. The C forms read back through the C-source
// importer to the identical font: no comment and no declaration holds a
// hexadecimal literal, so only the 1024 data values are picked up.
QByteArray font_source_text(const FontData& font, SourceKind kind);

} // namespace tvc
