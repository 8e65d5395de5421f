#pragma once
// Reading the font that a command works on: a picture is a font sheet, any
// other file goes through the editor's loader; "-" reads the standard input.

#include "cli/command_line.h"
#include "formats/loader/font_file.h"
#include "model/font_data.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace tvc {

// The load as the loader gave it (a font sheet's too), and the one line that
// tells of it: the load status on success, the error naming the path else.
struct FontInput : FontLoad {
    QString message;
};

FontInput read_font_input(const FontSource& source);

// At most this much is read from the standard input.
inline constexpr qint64 STANDARD_INPUT_MAX_BYTES = qint64{64} << 20;

} // namespace tvc
