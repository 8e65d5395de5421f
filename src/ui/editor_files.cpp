// Loading, saving, the new font, and the PNG sheet: the dialogs, the message
// boxes and what the window shows after each. Reading and writing happen in
// the formats layer, which reports failures as values.

#include "ui/font_editor.h"

#include "formats/loader/font_file.h"
#include "formats/loader/font_formats.h"
#include "formats/machines/machine_font.h"
#include "formats/sheet/png_sheet.h"
#include "model/slot_tables.h"
#include "ui/user_dialogs.h"

#include <QFileInfo>

namespace tvc {

namespace {

const QString ERROR_TITLE = QStringLiteral("Hiba");
// The size shown beside the file name, cast because the indicator takes an int while FONT_BYTES
// has another type.
constexpr int FONT_SIZE = static_cast<int>(FONT_BYTES);

FileFilter all_files() {
    return {QStringLiteral("Minden fájl"), QStringLiteral("*.*")};
}

// The open dialog's filters from the table of formats: every format that is
// read, under its own filter (the original formats under their old labels,
// the others under their short names), all of them together first, and
// "Minden fájl" last.
std::vector<FileFilter> open_dialog_filters() {
    std::vector<FileFilter> own;
    QStringList supported;
    for (const FontFormat& row : font_formats()) {
        // A row without extensions would give a filter with no pattern, so it is left out like a
        // format that cannot be read.
        if (!row.readable() || row.extensions.isEmpty())
            continue;
        const QString label = row.dialog_label.isEmpty()
                                  ? QStringLiteral("%1 fájlok").arg(row.title)
                                  : row.dialog_label;
        own.push_back({label, extension_patterns(row.extensions)});
        // Two formats may share an extension. Each keeps it in its own filter, but the combined
        // filter lists it once.
        for (const QString& ext : row.extensions)
            if (!supported.contains(ext))
                supported << ext;
    }
    // Built after the loop because the combined filter needs the complete extension list, yet it
    // has to stand first in the dialog.
    std::vector<FileFilter> filters{
        {QStringLiteral("Minden támogatott font"), extension_patterns(supported)}};
    filters.insert(filters.end(), own.begin(), own.end());
    filters.push_back(all_files());
    return filters;
}

} // namespace

// Falls back to the program's own fonts folder when the PixelFontEdit folder is absent or is not a
// directory, so the dialog gets a usable starting place on other machines.
QString TVCFontEditor::pixelfontedit_dir(const QString& sub_folder) const {
    const QString installed =
        QStringLiteral("C:\\Program Files (x86)\\PixelFontEdit\\Fonts\\") + sub_folder;
    return QFileInfo(installed).isDir() ? installed : folders_.fonts_dir;
}

// Replaces the font without asking about unsaved edits. Callers that run after the user may have
// edited, such as open_and_load(), the presets and open_dropped_file(), ask first.
void TVCFontEditor::load_font_file(const QString& path) {
    if (const FontFormat* row = format_for_input(path); row && row->picture) {
        load_picture_file(path);
        return;
    }
    // The tvc:: prefix is needed: inside the class the plain name finds this member function,
    // which hides the free function that reads the file.
    install_load(tvc::load_font_file(path), path);
}

// The common end of a font load, shared with the machine import. A failed load changes nothing but
// the status line: the model, the current path and both flags keep describing the font still on
// screen.
void TVCFontEditor::install_load(const FontLoad& loaded, const QString& path) {
    if (!loaded.font) {
        set_status(loaded.status_message);
        return;
    }
    // The order matters. update_loaded_file_indicator() takes its tooltip from current_file_path_
    // and refreshes the title, which asks the model whether it is modified, so the font, the saved
    // mark and the path have to be set before it.
    model_.replace_font(*loaded.font);
    model_.mark_saved();
    current_file_path_ = path;
    current_file_is_foreign_ = loaded.format && loaded.format->reading == FontReading::Foreign;
    current_file_is_shipped_ = is_shipped_font(path);
    update_loaded_file_indicator(loaded.file_name, FONT_SIZE);
    apply(FontChange::whole_font(loaded.status_message));
}

// A font sheet picked in the open dialog, dropped on the window or given at
// start is read as the PNG import reads it, and then stands as the current
// file like any other font read from outside: saving asks where.
void TVCFontEditor::load_picture_file(const QString& path) {
    const SheetImport imported = import_font_sheet(path);
    if (!imported.font) {
        set_status(imported.status_message);
        return;
    }
    // The same sequence as in install_load(), except that the foreign flag is set outright, which
    // makes save_font() open the save dialog instead of writing over the picture.
    model_.replace_font(*imported.font);
    model_.mark_saved();
    current_file_path_ = path;
    current_file_is_foreign_ = true;
    current_file_is_shipped_ = is_shipped_font(path);
    update_loaded_file_indicator(imported.file_name, FONT_SIZE);
    apply(FontChange::whole_font(imported.status_message));
}

// With unsaved edits the save, discard or cancel question takes the place of
// the plain yes or no.
void TVCFontEditor::new_font() {
    if (model_.is_modified()) {
        if (!confirm_unsaved_edits())
            return;
    } else if (!dialogs_.ask_yes_no(
                   QStringLiteral("Új Betűkészlet"),
                   QStringLiteral("Biztosan új, üres betűkészletet szeretnél létrehozni?"))) {
        return;
    }
    model_.replace_font(FontData{});
    model_.mark_saved();
    // With no current path there is nothing to save over, and the tooltip of the loaded name falls
    // back to the name itself.
    current_file_path_.reset();
    current_file_is_foreign_ = false;
    current_file_is_shipped_ = false;
    update_loaded_file_indicator(QStringLiteral("Új üres betűkészlet"), FONT_SIZE);
    FontChange change = FontChange::whole_font(QStringLiteral("Új üres betűkészlet létrehozva."));
    // apply() passes this slot on to refresh_font(). Without it the selection would stay where it
    // was in the previous font.
    change.select = SLOT_CAPITAL_A;
    apply(change);
}

// The question comes before the file dialog, so cancelling it spares the user a pointless choice.
// An empty path means that no file was chosen, and the current font stays.
void TVCFontEditor::open_and_load(const FileDialogRequest& request) {
    if (!confirm_unsaved_edits())
        return;
    const QString path = dialogs_.open_file(request);
    if (!path.isEmpty())
        load_font_file(path);
}

void TVCFontEditor::open_font_dialog() {
    open_and_load({QStringLiteral("Betűkészlet Megnyitása / Importálása"),
                   folders_.fonts_dir,
                   open_dialog_filters(),
                   {}});
}

// The format shapes the title, the folder and the filter, but is not passed on to the load.
// load_font_file() gets the path alone, so a file picked through "Minden fájl" is not forced into
// this format.
void TVCFontEditor::import_dialog(const FontFormat& format) {
    const FontImportEntry& entry = format.import_entry;
    const QString folder = entry.pixelfontedit_folder.isEmpty()
                               ? folders_.fonts_dir
                               : pixelfontedit_dir(entry.pixelfontedit_folder);
    open_and_load({entry.dialog_title,
                   folder,
                   {{entry.filter_label, extension_patterns(format.extensions)}, all_files()},
                   {}});
}

// The layouts' labels from the table of machines, then the file: a dump of
// the machine's character ROM, whatever its name.
void TVCFontEditor::import_machine_dialog() {
    if (!confirm_unsaved_edits())
        return;
    QStringList labels;
    for (const MachineLayout& layout : machine_layouts())
        labels << layout.label;
    const QString chosen =
        dialogs_.choose_item(QStringLiteral("Más gép karakterkészlete"),
                             QStringLiteral("Melyik gép karakterkészlete?"), labels);
    // The dialog hands back a label, which is turned into a position again. This works because
    // labels were added in the order of machine_layouts(), and it needs them to be distinct, as
    // indexOf() finds the first match. Text that matches no label gives -1 and ends the import.
    const qsizetype index = labels.indexOf(chosen);
    if (index < 0)
        return;
    const MachineLayout& layout = machine_layouts()[static_cast<std::size_t>(index)];
    const QString path =
        dialogs_.open_file({QStringLiteral("Más gép karakterkészletének importálása"),
                            folders_.fonts_dir,
                            {{layout.label, QStringLiteral("*.*")}},
                            {}});
    // Goes round load_font_file(), which has just the path to go by, because the layout chosen
    // above has to reach the reader.
    if (!path.isEmpty())
        install_load(load_machine_font(path, layout), path);
}

// The result of format_named() is dereferenced unchecked here and in the two functions below, so
// the table of formats has to keep rows under these names.
void TVCFontEditor::import_pf_dialog() {
    import_dialog(*format_named(QStringLiteral("pf")));
}

void TVCFontEditor::import_64c_dialog() {
    import_dialog(*format_named(QStringLiteral("64c")));
}

void TVCFontEditor::import_c_dialog() {
    import_dialog(*format_named(QStringLiteral("c")));
}

// Writes without a dialog when the current path can be saved in place and is neither foreign nor
// shipped; otherwise it asks for a name. The dereference relies on saves_in_place() refusing an
// unset path.
void TVCFontEditor::save_font() {
    if (saves_in_place(current_file_path_) && !current_file_is_foreign_ &&
        !current_file_is_shipped_)
        save_to_path(*current_file_path_);
    else
        save_font_as();
}

// Cancelling returns with the model still modified. confirm_unsaved_edits() reads that as a save
// that did not happen and stops the action that asked.
void TVCFontEditor::save_font_as() {
    const QString path = dialogs_.save_file(
        {QStringLiteral("Betűkészlet Mentése TVC Formátumban"),
         user_save_dir(),
         {{QStringLiteral("TVC Font fájlok"), QStringLiteral("*.fnt;*.bin")}, all_files()},
         QStringLiteral("fnt")});
    if (!path.isEmpty())
        save_to_path(path);
}

// On failure the current path, the flags and the modified state stay as they were, so the edits
// still count as unsaved and a later save can try again.
void TVCFontEditor::save_to_path(const QString& path) {
    const FontSave saved = save_font_file(path, model_.font_data());
    if (!saved.ok) {
        set_status(saved.status_message);
        dialogs_.show_error(ERROR_TITLE,
                            QStringLiteral("Nem sikerült menteni a fájlt:\n") + saved.error);
        return;
    }
    model_.mark_saved();
    current_file_path_ = path;
    current_file_is_foreign_ = false;
    // Worked out anew because the user may have picked a name inside the fonts folder. In that
    // case the next save_font() opens the dialog again.
    current_file_is_shipped_ = is_shipped_font(path);
    update_loaded_file_indicator(saved.file_name, FONT_SIZE);
    set_status(saved.status_message);
}

// An export is not a save: the modified mark, the current path and the flags are left alone.
void TVCFontEditor::export_png() {
    const QString path = dialogs_.save_file({QStringLiteral("Betűkészlet Exportálása PNG-be"),
                                             user_save_dir(),
                                             {{QStringLiteral("PNG Kép"), QStringLiteral("*.png")}},
                                             QStringLiteral("png")});
    if (path.isEmpty())
        return;
    const SheetExport exported = export_font_sheet(path, model_.font_data());
    set_status(exported.status_message);
    if (!exported.ok)
        dialogs_.show_error(ERROR_TITLE, QStringLiteral("Export hiba:\n") + exported.error);
}

void TVCFontEditor::import_png() {
    if (!confirm_unsaved_edits())
        return;
    const QString path =
        dialogs_.open_file({QStringLiteral("Betűkészlet Importálása PNG-ből"),
                            folders_.fonts_dir,
                            {{QStringLiteral("PNG Kép"), QStringLiteral("*.png")},
                             {QStringLiteral("Minden kép"), QStringLiteral("*.png;*.bmp;*.jpg")}},
                            {}});
    if (path.isEmpty())
        return;
    const SheetImport imported = import_font_sheet(path);
    if (!imported.font) {
        set_status(imported.status_message);
        dialogs_.show_error(ERROR_TITLE, QStringLiteral("Importálási hiba:\n") + imported.error);
        return;
    }
    // Unlike load_picture_file(), this leaves the current path and flags untouched and does not
    // call mark_saved(), so the imported glyphs replace the content while the current file remains
    // the one save_font() considers.
    model_.replace_font(*imported.font);
    apply(FontChange::whole_font(imported.status_message));
}

} // namespace tvc
