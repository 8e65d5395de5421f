// The "Exportálás" sub-menu: the font written in every format the table of
// formats writes besides the TVC font itself, each through its own writer,
// whatever name the user types. Source forms name their array after the file.

#include "ui/font_editor.h"

#include "formats/loader/font_file.h"
#include "formats/loader/font_formats.h"
#include "formats/sheet/png_sheet.h"
#include "formats/tvc/font_source_text.h"
#include "ui/user_dialogs.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>

#include <algorithm>
#include <vector>

namespace tvc {

namespace {

struct ExportLabel {
    const char* format_name; // the row's name
    const char* label;       // the entry and the dialog's filter, UTF-8
};

// The entries in menu order; a writable row missing here is listed after
// them under its short name.
constexpr ExportLabel EXPORT_LABELS[] = {
    {"c", "C Forrásfájl"},          {"h", "C Fejlécfájl"},   {"asm", "Z80 Assembler"},
    {"psf", "PSF Konzolfont"},      {"bdf", "BDF X11 Font"}, {"yaff", "yaff Szöveges Font"},
    {"png", "PNG Betűkészlet-kép"},
};

QString export_label(const FontFormat& format) {
    for (const ExportLabel& l : EXPORT_LABELS)
        if (format.name == QLatin1String(l.format_name))
            return QString::fromUtf8(l.label);
    return format.title;
}

// The rows of the sub-menu: every writable one but the TVC font, which the
// save entries write, in the labels' order.
std::vector<const FontFormat*> export_formats() {
    std::vector<const FontFormat*> rows;
    for (const ExportLabel& l : EXPORT_LABELS)
        if (const FontFormat* f = format_named(QLatin1String(l.format_name)); f && f->writable())
            rows.push_back(f);
    for (const FontFormat& f : font_formats())
        if (f.writable() && &f != &raw_font_format() &&
            std::find(rows.begin(), rows.end(), &f) == rows.end())
            rows.push_back(&f);
    return rows;
}

QString first_extension(const FontFormat& format) {
    return format.write_extensions.value(0);
}

// The path as typed, with the format's extension added when its name has
// none (dots at its start begin no extension).
QString with_extension(const QString& path, const FontFormat& format) {
    return font_file_extension(path).isEmpty() ? path + first_extension(format) : path;
}

} // namespace

void TVCFontEditor::build_export_menu(QMenu* menu_file) {
    QMenu* menu_export = menu_file->addMenu(QStringLiteral("Exportálás"));
    menu_export->setObjectName(QStringLiteral("menu_export"));
    for (const FontFormat* format : export_formats())
        connect(
            menu_export->addAction(
                QStringLiteral("%1 (%2)...").arg(export_label(*format), first_extension(*format))),
            &QAction::triggered, this, [this, format] { export_font(*format); });
}

void TVCFontEditor::export_font(const FontFormat& format) {
    QStringList patterns;
    for (const QString& ext : format.write_extensions)
        patterns << QLatin1Char('*') + ext;
    const QString typed =
        dialogs_.save_file({QStringLiteral("Betűkészlet Exportálása: %1").arg(export_label(format)),
                            user_save_dir(),
                            {{export_label(format), patterns.join(QLatin1Char(';'))}},
                            first_extension(format).mid(1)});
    if (typed.isEmpty())
        return;
    const QString path = with_extension(typed, format);
    if (format.picture) {
        const SheetExport exported = export_font_sheet_as(path, model_.font_data(), "png");
        set_status(exported.status_message);
        if (!exported.ok)
            dialogs_.show_error(QStringLiteral("Hiba"),
                                QStringLiteral("Export hiba:\n") + exported.error);
        return;
    }
    const FontSave saved = save_font_content(
        path, font_file_content(format, model_.font_data(), source_identifier_for(path)));
    set_status(saved.status_message);
    if (!saved.ok)
        dialogs_.show_error(QStringLiteral("Hiba"),
                            QStringLiteral("Nem sikerült menteni a fájlt:\n") + saved.error);
}

} // namespace tvc
