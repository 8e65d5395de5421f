#pragma once
// The text form of a TVC font that the shipped fonts are written in: one
// "[slot] name" header and eight rows of '#' and '.' per glyph. fonts/README.md
// describes the format; this is its only reader and writer.

#include "model/font_data.h"

#include <QString>
#include <QStringView>

#include <vector>

namespace tvc {

struct SourceError {
    int line; // 1-based
    QString message;
};

struct FontSource {
    QString name;    // from the "font NAME" line
    FontData font{}; // slots that the source does not list stay blank
    std::vector<SourceError> errors;

    bool ok() const { return errors.empty(); }
};

// Reads a whole source. Every fault is collected with its line, so one run
// of the compiler reports all of them; the font is only meaningful when ok().
FontSource parse_font_source(QStringView text);

// Writes every slot of `font` in the source form, so that parsing the result
// gives the same bytes back.
QString write_font_source(const FontData& font, const QString& name);

} // namespace tvc
