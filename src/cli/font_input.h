#pragma once
// Reading the font that a command works on: a picture is a font sheet, any
// other file goes through the editor's loader; "-" reads the standard input.

#include "cli/command_line.h"
#include "model/font_data.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace tvc {

struct FontInput {
    std::optional<FontData> font; // set on success
    QString message;      // the load status on success; the error line naming the path on failure
    QStringList warnings; // signs that the input is very likely not a font
    const FontFormat* format = nullptr; // the row that read it, on success
    QString format_label;               // as the load status names the format
    QStringList missing;                // TVC characters a foreign font lacked
    QStringList stand_ins;              // slots filled from a close relative
    int glyph_width = 0;                // what the file held; 0 where unknown
    int glyph_height = 0;
    int glyph_count = 0;
};

FontInput read_font_input(const FontSource& source);

// At most this much is read from the standard input.
inline constexpr qint64 STANDARD_INPUT_MAX_BYTES = qint64{64} << 20;

} // namespace tvc
