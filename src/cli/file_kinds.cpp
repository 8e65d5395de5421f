#include "cli/file_kinds.h"

#include "formats/loader/font_file.h"
#include "formats/loader/font_formats.h"

namespace tvc {

const FontFormat* output_format_for(const QString& path) {
    return format_for_output(path);
}

bool is_sheet_input(const QString& path) {
    const FontFormat* row = format_for_input(path);
    return row && row->picture;
}

bool is_png_path(const QString& path) {
    return font_file_extension(path) == QLatin1String(".png");
}

QString writable_extensions_text() {
    QStringList extensions;
    for (const FontFormat& row : font_formats())
        if (row.writable())
            extensions << row.write_extensions;
    const QString last = extensions.takeLast();
    return extensions.join(QStringLiteral(", ")) + QStringLiteral(" vagy ") + last;
}

} // namespace tvc
