#pragma once
// Writing what a command made: a font in the chosen format, or a picture, to
// a file through the savers, or to the standard output ("-") as bytes for
// main() to print.

#include "model/font_data.h"

#include <QByteArray>
#include <QString>

namespace tvc {

struct FontFormat;
struct PreviewPicture;

struct Written {
    bool ok = false;
    QString message;        // the save status, or the error line naming the path
    QByteArray to_stdout;   // the content, when the path is "-"
    bool on_stdout = false; // the path was "-": status lines go to stderr
};

// `identifier` names the array or label of a source form; empty: the name
// the output file makes (source_identifier_for), tvc_font on the standard
// output.
Written write_font_output(const QString& path, const FontFormat& format, const FontData& font,
                          const QString& identifier = {});

// A preview frame as a PNG picture.
Written write_preview_output(const QString& path, const PreviewPicture& preview,
                             const FontData& font);

} // namespace tvc
