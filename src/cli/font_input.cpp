#include "cli/font_input.h"

#include "cli/file_kinds.h"
#include "formats/font_file.h"
#include "formats/png_sheet.h"

namespace tvc {

QString file_error_line(const QString& prefix, const QString& path, const QString& reason) {
    QString line = prefix + QStringLiteral(": ");
    QString single = reason.simplified();
    if (!single.contains(path))
        line += single.isEmpty() ? path : path + QStringLiteral(": ");
    return line + single;
}

FontInput read_font_input(const QString& path) {
    if (is_sheet_input(path)) {
        SheetImport sheet = import_font_sheet(path);
        if (sheet.font)
            return {sheet.font, sheet.status_message};
        return {std::nullopt, file_error_line(QStringLiteral("Import hiba"), path, sheet.error)};
    }
    FontLoad load = load_font_file(path);
    if (load.font)
        return {load.font, load.status_message};
    return {std::nullopt, file_error_line(QStringLiteral("Hiba betöltéskor"), path, load.error)};
}

} // namespace tvc
