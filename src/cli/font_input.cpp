#include "cli/font_input.h"

#include "cli/file_kinds.h"
#include "formats/font_file.h"
#include "formats/png_sheet.h"

namespace tvc {

FontInput read_font_input(const QString& path) {
    if (is_sheet_input(path)) {
        const SheetImport sheet = import_font_sheet(path);
        return {sheet.font, sheet.status_naming(path)};
    }
    const FontLoad load = load_font_file(path);
    return {load.font, load.status_naming(path)};
}

} // namespace tvc
