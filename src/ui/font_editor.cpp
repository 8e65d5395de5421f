/*
 * Starts the editor window and keeps what it shows in step with the font model. The constructor
 * builds the panels, loads a font and then fits the window to the screen. Afterwards an edit
 * arrives as a FontChange at apply(), which redraws the glyphs concerned or the whole font, then
 * updates the status line and the title. The selected slot lives in the model and the palette in
 * palette_name_, and the drawing methods read both at each call, so these have to be set before a
 * redraw.
 */
#include "ui/font_editor.h"

#include "formats/loader/file_io.h"
#include "model/slot_tables.h"
#include "scroller/scroller_panel.h"
#include "ui/char_table/char_table_panel.h"
#include "ui/pixel_canvas.h"
#include "ui/pixel_editor_panel.h"
#include "ui/window_fit.h"
#include "ui/window_icon.h"
#include "widgets/ui_style.h"

#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QLabel>
#include <QMainWindow>
#include <QPalette>

namespace tvc {

namespace {

const QString WINDOW_TITLE = QStringLiteral("Videoton TVC 8x8 Font Szerkesztő");
const QString EMPTY_FONT_NAME = QStringLiteral("Új üres betűkészlet");

} // namespace

// At 14:05:09 the message "Kész" becomes " [14:05:09]  Kész". Both values go in through one arg()
// call, so a "%1" inside a message or file name is left as it is.
QString status_line_text(const QTime& time, const QString& message) {
    return QStringLiteral(" [%1]  %2").arg(time.toString(QStringLiteral("HH:mm:ss")), message);
}

TVCFontEditor::TVCFontEditor(QMainWindow* root_window, const AppFolders& app_folders,
                             UserDialogs& dialogs, const std::optional<QString>& start_file)
    : root_(root_window), folders_(app_folders), dialogs_(dialogs),
      palette_name_(palette_display_name(TVC_PALETTES[0])) {
    install_font_substitutions();
    root_->setWindowTitle(WINDOW_TITLE);
    QPalette window_palette = root_->palette();
    window_palette.setColor(QPalette::Window, QColor(0x18, 0x18, 0x18));
    root_->setPalette(window_palette);
    root_->setAutoFillBackground(true);
    set_window_icon();

    // The panels come first because loading writes to the labels and the character table. The
    // start file is loaded over the default font, so if it cannot be read the default stays.
    build_ui();
    load_start_font();
    if (start_file)
        load_font_file(*start_file);
    root_->installEventFilter(this);
    root_->setAcceptDrops(true);

    // Draws the font even when load_start_font() took its empty branch, which sets the labels but
    // draws no glyphs.
    refresh_font(model_.selected_char_idx());
    // The start and minimum sizes, 1240 x 880 and 1100 x 780 where the screen
    // holds them, and the scale of the panels.
    window_fit_ = new WindowFit(root_, [this](const WindowScale& scale) { apply_scale(scale); });
    window_fit_->fit_to_screen();
    scroller->start_scroller_loop();
}

// The icon is read like a font (a regular file, a bounded read) before Qt
// decodes it from memory: QIcon would open a FIFO named app_icon.ico and wait
// for a writer forever. Every picture in the file becomes one size of the icon.
void TVCFontEditor::set_window_icon() {
    // 4 shifted left by 20 bits is 4,194,304 bytes, or 4 MiB.
    constexpr qint64 MAX_ICON_BYTES = qint64{4} << 20;
    // The program's own folder is tried first, so an icon placed there takes precedence over the
    // bundled one. If neither can be used, the window keeps its default icon.
    for (const QString& dir : {folders_.exe_dir, folders_.bundle_dir}) {
        const QString path = QDir(dir).filePath(QStringLiteral("app_icon.ico"));
        std::optional<QByteArray> bytes = read_small_file(path, MAX_ICON_BYTES);
        if (!bytes)
            continue;
        const QIcon icon = icon_from_ico(*bytes);
        if (icon.availableSizes().isEmpty())
            continue; // unreadable: try the next folder
        root_->setWindowIcon(icon);
        return;
    }
}

void TVCFontEditor::load_start_font() {
    if (QFileInfo::exists(folders_.default_font_path)) {
        load_font_file(folders_.default_font_path);
        return;
    }
    model_.replace_font(FontData{});
    update_loaded_file_indicator(EMPTY_FONT_NAME, static_cast<int>(FONT_BYTES));
    set_status(QStringLiteral("Új üres betűkészlet készen áll."));
}

const Palette& TVCFontEditor::current_palette() const {
    return palette_named(palette_name_);
}

// A modified font gives a title such as "Videoton TVC 8x8 Font Szerkesztő — [Arcade_hun.fnt] *".
// apply() calls this after each change, so the title is set just when its text differs.
void TVCFontEditor::refresh_window_title() {
    QString title = WINDOW_TITLE;
    if (shown_file_name_)
        title = QStringLiteral("%1 — [%2]").arg(WINDOW_TITLE, *shown_file_name_);
    if (model_.is_modified())
        title += QStringLiteral(" *");
    if (root_->windowTitle() != title)
        root_->setWindowTitle(title);
}

// The title is refreshed even when nothing is redrawn, because the modified state may have changed
// without a visible glyph changing.
void TVCFontEditor::apply(const FontChange& change) {
    switch (change.redraw) {
    case FontChange::Redraw::Nothing:
        break;
    case FontChange::Redraw::Glyphs: {
        if (change.select)
            select_character(*change.select); // redraws the grid
        else
            update_pixel_grid();
        const Rgb ink = current_palette().colours[THUMBNAIL_INK];
        for (int slot : change.thumbnails)
            char_table->refresh_single_char_thumbnail(slot, model_.glyph(slot), ink);
        render_scroller_frame();
        break;
    }
    case FontChange::Redraw::Font:
        refresh_font(change.select.value_or(model_.selected_char_idx()));
        break;
    }
    if (change.status)
        set_status(*change.status);
    refresh_window_title();
}

void TVCFontEditor::select_character(int idx) {
    if (!is_valid_slot(idx))
        return;
    // An invalid slot has been turned away above. The model's selection has to change before
    // update_pixel_grid(), which asks the model for the slot to draw.
    char_table->move_selection_highlight(idx);
    model_.select(idx);
    left_frame->show_selection(idx);
    update_pixel_grid();
}

void TVCFontEditor::update_pixel_grid() {
    const QColor lit(colour_hex(current_palette().colours[PIXEL_GRID_INK]));
    left_frame->show_glyph(model_.glyph(model_.selected_char_idx()), lit);
}

void TVCFontEditor::set_status(const QString& message) {
    lbl_status->setText(status_line_text(QTime::currentTime(), message));
}

// The tooltip shows the full path when there is one, so callers set or reset current_file_path_
// beforehand; otherwise it would name the previous file.
void TVCFontEditor::update_loaded_file_indicator(const QString& filename, int byte_count) {
    lbl_loaded_font->setText(filename);
    lbl_loaded_font->setToolTip(QDir::toNativeSeparators(current_file_path_.value_or(filename)));
    lbl_loaded_info->setText(QStringLiteral("(%1 bájt, 128 karakter)").arg(byte_count));
    shown_file_name_ = filename;
    refresh_window_title();
}

// The palette colours the thumbnails, the pixel grid and the scroller, so the whole font is
// redrawn with the selection kept.
void TVCFontEditor::on_palette_change(const QString& name) {
    palette_name_ = name;
    refresh_font(model_.selected_char_idx());
}

void TVCFontEditor::render_scroller_frame() {
    scroller->render_scroller_frame(model_.font_data(), current_palette());
}

// The table is first filled with the old selection, then select_character() moves the highlight to
// the new slot and draws the grid.
void TVCFontEditor::refresh_font(int slot) {
    char_table->update_char_grid(model_.font_data(), current_palette().colours[THUMBNAIL_INK],
                                 model_.selected_char_idx());
    select_character(slot); // redraws the grid
    render_scroller_frame();
}

} // namespace tvc
