#pragma once
// The font as source text for other toolchains: a C array (.c or .h) and Z80
// assembler `db` lines (.asm). One glyph per line, with its slot and display
// character in a comment.

#include "model/font_data.h"

#include <QByteArray>
#include <QString>

namespace tvc {

enum class SourceKind {
    CSource, // a definition with external linkage, for a .c file
    CHeader, // a static definition inside an include guard, for a .h file
    Z80Asm,  // a label and `db 03Ch,...` lines
};

// The name of the array and the label where no file names them.
inline const QString DEFAULT_SOURCE_IDENTIFIER = QStringLiteral("tvc_font");

// UTF-8 text of the whole file, the array (or label) named `identifier`; a
// header's include guard is the name in capitals with "_H". The C forms
// read back through the C-source importer to the identical font: no comment
// and no declaration holds a hexadecimal literal, so only the 1024 data
// values are picked up.
QByteArray font_source_text(const FontData& font, SourceKind kind,
                            const QString& identifier = DEFAULT_SOURCE_IDENTIFIER);

// Whether the name serves as a C identifier and an assembler label alike:
// ASCII letters, digits and "_", not starting with a digit, at most 63
// characters, and no C keyword or Z80 register, condition or directive.
bool is_source_identifier(const QString& name);

// The identifier a file's name makes: its base name without its extension,
// accents dropped (ő becomes o), every other character that cannot stand in
// an identifier an underscore; "font_" before a leading digit and "_font"
// after a reserved word. "my-font.h" gives "my_font", "8x8.asm" "font_8x8".
// A name with no letter or digit in it gives DEFAULT_SOURCE_IDENTIFIER.
QString source_identifier_for(const QString& path);

} // namespace tvc
