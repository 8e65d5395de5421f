#include "cli/file_kinds.h"

#include "formats/font_file.h"

namespace tvc {

std::optional<OutputFormat> output_format_for(const QString& path) {
    const QString ext = font_file_extension(path);
    if (ext == QLatin1String(".fnt") || ext == QLatin1String(".bin"))
        return OutputFormat::RawFont;
    if (ext == QLatin1String(".png"))
        return OutputFormat::Sheet;
    if (ext == QLatin1String(".c"))
        return OutputFormat::CSource;
    if (ext == QLatin1String(".h"))
        return OutputFormat::CHeader;
    if (ext == QLatin1String(".asm"))
        return OutputFormat::Z80Asm;
    return std::nullopt;
}

bool is_sheet_input(const QString& path) {
    const QString ext = font_file_extension(path);
    return ext == QLatin1String(".png") || ext == QLatin1String(".bmp") ||
           ext == QLatin1String(".jpg") || ext == QLatin1String(".jpeg");
}

bool is_png_path(const QString& path) {
    return font_file_extension(path) == QLatin1String(".png");
}

} // namespace tvc
