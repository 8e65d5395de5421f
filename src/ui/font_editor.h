#pragma once
// TVCFontEditor: the one object that owns the font model, the current file,
// the palette choice and every panel of the main window for the life of the
// process. Operations ask the model, and apply() turns the model's answer
// into redraws and the status line, in one order written once.
//
// The methods are split by concern: start-up and the view hooks here
// (font_editor.cpp), the window layout (editor_layout.cpp), the menus and
// shortcuts (editor_menus.cpp), the file operations (editor_files.cpp), and
// the guard of unsaved edits with the files dropped on the window
// (editor_unsaved.cpp).

#include "model/font_change.h"
#include "model/font_model.h"
#include "model/palettes.h"
#include "ui/app_folders.h"

#include <QObject>
#include <QString>
#include <QTime>

#include <optional>

class QFrame;
class QLabel;
class QMainWindow;
class QMenu;
class QMenuBar;

namespace tvc {

class CharTablePanel;
class PixelEditorPanel;
class ScrollerPanel;
class UserDialogs;
class WindowFit;
class WindowScale;
struct FileDialogRequest;
struct FontFormat;
struct FontLoad;

// " [HH:MM:SS]  message", the form of every status line.
QString status_line_text(const QTime& time, const QString& message);

// Its fields are its own: others read the model and the choices through the
// const accessors, and find the widgets by their object names in window().
class TVCFontEditor : public QObject {
    Q_OBJECT
public:
    // Runs the whole start-up: window, layout, first font, first frame, timer.
    // `start_file`, the file the program was started with, is loaded after
    // the default font; when it cannot be read, the default font stays and
    // the status line says why.
    TVCFontEditor(QMainWindow* root, const AppFolders& folders, UserDialogs& dialogs,
                  const std::optional<QString>& start_file = std::nullopt);

    const FontModel& model() const { return model_; }
    const QString& palette_name() const { return palette_name_; }
    const std::optional<QString>& current_file_path() const { return current_file_path_; }
    const AppFolders& folders() const { return folders_; }
    QMainWindow* window() const { return root_; }

    // View hooks.
    void select_character(int idx);
    void update_pixel_grid();
    void set_status(const QString& message);
    void update_loaded_file_indicator(const QString& filename, int byte_count);
    void on_palette_change(const QString& name);

    // Files (editor_files.cpp).
    void load_font_file(const QString& path);
    void new_font();
    void open_font_dialog();
    // The import dialog of a row of the table of formats (its import_entry).
    void import_dialog(const FontFormat& format);
    void import_pf_dialog();
    void import_64c_dialog();
    void import_c_dialog();
    // Another machine's character set: its layout chosen from the list, then the file.
    void import_machine_dialog();
    void save_font();
    void save_font_as();
    void export_png();
    void import_png();
    // Writes the font in a format of the table through its writer, after a
    // save dialog of that format (editor_export.cpp).
    void export_font(const FontFormat& format);

    // Before the font is closed or replaced: with unsaved edits, asks
    // whether to save them. True when the caller may go on (nothing unsaved,
    // saved, or discarded); false on cancel or when the save did not happen.
    bool confirm_unsaved_edits();
    // A file that came from outside (dropped on the window): loaded after
    // the same question.
    void open_dropped_file(const QString& path);

protected:
    // The window's close (asks first) and the files dropped on it.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The only place where an edit's answer becomes redraws and a status line.
    void apply(const FontChange& change);
    // The font refresh, after the whole font or the palette changed: the
    // whole character table, `slot` selected again, one scroller frame.
    void refresh_font(int slot);
    void render_scroller_frame();

    void build_ui();
    void build_menus();
    void build_view_menu(QMenuBar* bar);
    // The "Exportálás" sub-menu: one entry for each format the table writes
    // besides the TVC font itself.
    void build_export_menu(QMenu* menu_file);
    QFrame* build_top_info_bar(QWidget* parent);
    QFrame* build_main_container(QWidget* parent);
    void connect_panels();
    // The panels' sizes at a scale of the window (WindowFit decides it).
    void apply_scale(const WindowScale& scale);
    void set_window_icon();
    // Loads the default font, or starts with the empty one.
    void load_start_font();

    void save_to_path(const QString& path);
    // load_font_file() of a picture: the font sheet read as a font.
    void load_picture_file(const QString& path);
    // The window title: the file's name, and " *" while edits are unsaved.
    void refresh_window_title();
    // Whether a path lies in the fonts folder: the shipped fonts are
    // templates, never saved over without the dialog.
    bool is_shipped_font(const QString& path) const;
    // Where the save and export dialogs start: the folder of the user's
    // current file, else the documents folder; never one the user cannot
    // write.
    QString user_save_dir() const;
    const Palette& current_palette() const;
    // The font of a load on the screen, or its failure on the status line.
    void install_load(const FontLoad& loaded, const QString& path);
    // An open dialog; a chosen file goes to load_font_file.
    void open_and_load(const FileDialogRequest& request);
    // The dialog's start for the PixelFontEdit imports: its installation's
    // folder while it exists, else the fonts folder.
    QString pixelfontedit_dir(const QString& sub_folder) const;

    QMainWindow* const root_;
    const AppFolders folders_;
    UserDialogs& dialogs_;
    FontModel model_;
    std::optional<QString> current_file_path_;
    // Set when the current file was read as a foreign font (a Windows font
    // in a ".fnt" file): saving never writes the TVC bytes over it unasked.
    bool current_file_is_foreign_ = false;
    // Set when the current file is one of the shipped fonts.
    bool current_file_is_shipped_ = false;
    // The name the indicator shows; none until the first one.
    std::optional<QString> shown_file_name_;
    QString palette_name_;

    QLabel* lbl_loaded_font = nullptr;
    QLabel* lbl_loaded_info = nullptr;
    PixelEditorPanel* left_frame = nullptr;
    CharTablePanel* char_table = nullptr;
    ScrollerPanel* scroller = nullptr;
    QLabel* lbl_status = nullptr;
    WindowFit* window_fit_ = nullptr;
};

} // namespace tvc
