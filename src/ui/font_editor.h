#pragma once
// TVCFontEditor: the one object that owns the font model, the current file,
// the palette choice and every panel of the main window for the life of the
// process. Operations ask the model, and apply() turns the model's answer
// into redraws and the status line, in one order written once.
//
// The methods are split by concern: start-up and the view hooks here
// (font_editor.cpp), the window layout (editor_layout.cpp), the menus and
// shortcuts (editor_menus.cpp), and the file operations (editor_files.cpp).

#include "model/font_change.h"
#include "model/font_model.h"
#include "model/palettes.h"
#include "ui/app_folders.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QTime>

#include <optional>

class QAction;
class QFrame;
class QLabel;
class QMainWindow;
class QMenu;

namespace tvc {

class CharTablePanel;
class EditShortcuts;
class PixelEditorPanel;
class ScrollerPanel;
class UserDialogs;
struct FileDialogRequest;

// " [HH:MM:SS]  message", the form of every status line.
QString status_line_text(const QTime& time, const QString& message);

class TVCFontEditor : public QObject {
    Q_OBJECT
public:
    // Runs the whole start-up: window, layout, first font, first frame, timer.
    TVCFontEditor(QMainWindow* root, const AppFolders& folders, UserDialogs& dialogs);
    // Takes the panels down with it: they read the editor's font and palette.
    ~TVCFontEditor() override;

    // The only place where an edit's answer becomes redraws and a status line.
    void apply(const FontChange& change);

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
    void import_pf_dialog();
    void import_64c_dialog();
    void import_c_dialog();
    void save_font();
    void save_font_as();
    void save_to_path(const QString& path);
    void export_png();
    void import_png();

    QMainWindow* const root;
    const AppFolders folders;
    FontModel model;
    std::optional<QString> current_file_path;
    QString palette_name;

    QMenu* menu_file = nullptr;
    QMenu* menu_presets = nullptr;
    QMenu* menu_edit = nullptr;
    QFrame* top_info_bar = nullptr;
    QLabel* lbl_loaded_caption = nullptr;
    QLabel* lbl_loaded_font = nullptr;
    QLabel* lbl_loaded_info = nullptr;
    QFrame* main_container = nullptr;
    PixelEditorPanel* left_frame = nullptr;
    CharTablePanel* char_table = nullptr;
    ScrollerPanel* scroller = nullptr;
    QLabel* lbl_status = nullptr;

private:
    void build_ui();
    void build_menus();
    void build_top_info_bar();
    void build_main_container();
    void connect_panels();
    void set_window_icon();
    // Loads the default font, or starts with the empty one.
    void load_start_font();

    // The font refresh, after the whole font or the palette changed: the
    // whole character table, `slot` selected again, one scroller frame.
    void refresh_font(int slot);
    QString title_for(const QString& filename) const;
    const Palette& current_palette() const;
    // An open dialog; a chosen file goes to load_font_file.
    void open_and_load(const FileDialogRequest& request);
    // The dialog's start for the PixelFontEdit imports: its installation's
    // folder while it exists, else the fonts folder.
    QString pixelfontedit_dir(const QString& sub_folder) const;

    UserDialogs& dialogs_;
    EditShortcuts* shortcuts_ = nullptr;
    QPointer<QWidget> central_;
};

} // namespace tvc
