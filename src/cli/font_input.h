#pragma once
// Reading the font that a command works on: a picture is a font sheet, any
// other file goes through the editor's loader.

#include "model/font_data.h"

#include <QString>

#include <optional>

namespace tvc {

struct FontInput {
    std::optional<FontData> font; // set on success
    QString message; // the load status on success; the error line naming the path on failure
};

FontInput read_font_input(const QString& path);

} // namespace tvc
