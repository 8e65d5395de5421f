// The menu bar, the window-wide shortcuts and the wiring of the panels'
// buttons and signals to the model's operations; the editing commands come
// from their one table (edit_commands.h).

#include "ui/font_editor.h"

#include "formats/loader/font_formats.h"
#include "scroller/scroller_panel.h"
#include "ui/char_table/char_table_panel.h"
#include "ui/edit_commands.h"
#include "ui/edit_shortcuts.h"
#include "ui/pixel_editor_panel.h"

#include <QAction>
#include <QDir>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

#include <array>

namespace tvc {

namespace {

struct Preset {
    const char* title;
    const char* file_name;
};

const std::array<Preset, 6> PRESETS = {{
    {"Videoton TVC (Eredeti Rendszer Font)", "TVC_Original_hun.fnt"},
    {"Commodore 64 PETSCII", "C64_Commodore_hun.fnt"},
    {"Sinclair ZX Spectrum 48K ROM", "ZX_Spectrum_hun.fnt"},
    {"IBM PC VGA (MS-DOS BIOS)", "IBM_VGA_DOS_hun.fnt"},
    {"Tarvel Shadow (Demoscene 3D Árnyékolt)", "Tarvel_Shadow_hun.fnt"},
    {"80s Arcade (Namco / Capcom Vastag)", "Arcade_hun.fnt"},
}};

} // namespace

void TVCFontEditor::build_menus() {
    QMenuBar* bar = root_->menuBar();
    bar->setStyleSheet(QStringLiteral(
        "QMenuBar { background-color: #2d2d2d; color: #ffffff; }"
        "QMenuBar::item { background-color: transparent; padding: 3px 8px; }"
        "QMenuBar::item:selected { background-color: #45454a; }"
        "QMenu { background-color: #2d2d2d; color: #ffffff; border: 1px solid #45454a; }"
        "QMenu::item { padding: 4px 24px 4px 20px; }"
        "QMenu::item:selected { background-color: #45454a; }"
        "QMenu::separator { height: 1px; background-color: #55555a; margin: 3px 6px; }"));

    const auto entry = [this](QMenu* menu, const QString& text, auto&& slot) {
        connect(menu->addAction(text), &QAction::triggered, this, slot);
    };

    QMenu* menu_file = bar->addMenu(QStringLiteral("Fájl"));
    menu_file->setObjectName(QStringLiteral("menu_file"));
    entry(menu_file, QStringLiteral("Új Betűkészlet (128 karakter)"), [this] { new_font(); });
    entry(menu_file, QStringLiteral("Megnyitás (.fnt, .bin, .pf, .64c, .c)..."),
          [this] { open_font_dialog(); });
    menu_file->addSeparator();
    for (const FontFormat* format : import_formats())
        entry(menu_file, format->import_entry.menu_text,
              [this, format] { import_dialog(*format); });
    menu_file->addSeparator();
    entry(menu_file, QStringLiteral("Mentés TVC Fontként (.fnt)"), [this] { save_font(); });
    entry(menu_file, QStringLiteral("Mentés másként..."), [this] { save_font_as(); });
    menu_file->addSeparator();
    entry(menu_file, QStringLiteral("Exportálás PNG Képként..."), [this] { export_png(); });
    entry(menu_file, QStringLiteral("Importálás PNG Képből..."), [this] { import_png(); });
    menu_file->addSeparator();
    // Closing the last window ends the program, after the question about
    // unsaved edits that the window's close asks.
    entry(menu_file, QStringLiteral("Kilépés"), [this] { root_->close(); });

    QMenu* menu_presets = bar->addMenu(QStringLiteral("Gyors Betűkészletek"));
    menu_presets->setObjectName(QStringLiteral("menu_presets"));
    for (const Preset& p : PRESETS) {
        const QString path = QDir(folders_.fonts_dir).filePath(QString::fromUtf8(p.file_name));
        entry(menu_presets, QString::fromUtf8(p.title), [this, path] {
            if (confirm_unsaved_edits())
                load_font_file(path);
        });
    }

    QMenu* menu_edit = bar->addMenu(QStringLiteral("Szerkesztés"));
    menu_edit->setObjectName(QStringLiteral("menu_edit"));
    for (const EditCommand& command : edit_commands()) {
        if (!command.menu_label)
            continue;
        if (command.separator_before)
            menu_edit->addSeparator();
        entry(menu_edit, menu_entry_text(command),
              [this, &command] { apply(command.run(model_)); });
    }

    new EditShortcuts(
        root_,
        [this](int key) {
            if (const EditCommand* command = command_for_shortcut(key))
                apply(command->run(model_));
        },
        this);
}

void TVCFontEditor::connect_panels() {
    PixelEditorPanel* p = left_frame;
    connect(p, &PixelEditorPanel::stroke_started, this, [this] { model_.begin_stroke(); });
    connect(p, &PixelEditorPanel::stroke_finished, this, [this] { model_.end_stroke(); });
    connect(p, &PixelEditorPanel::pixel_toggle_requested, this,
            [this](int c, int r) { apply(model_.toggle_pixel(c, r)); });
    connect(p, &PixelEditorPanel::pixel_set_requested, this,
            [this](int c, int r, bool lit) { apply(model_.set_pixel(c, r, lit)); });

    for (const EditCommand& command : edit_commands())
        if (command.button)
            connect(p->findChild<QPushButton*>(QLatin1String(command.button)),
                    &QPushButton::clicked, this, [this, &command] { apply(command.run(model_)); });

    connect(char_table, &CharTablePanel::slot_pressed, this,
            [this](int slot) { select_character(slot); });
    connect(char_table, &CharTablePanel::swap_requested, this,
            [this](int a, int b) { apply(model_.swap_glyphs(a, b)); });
    connect(char_table, &CharTablePanel::status_message, this,
            [this](const QString& text) { set_status(text); });
    connect(scroller, &ScrollerPanel::status_message, this,
            [this](const QString& text) { set_status(text); });
    connect(scroller, &ScrollerPanel::palette_chosen, this,
            [this](const QString& name) { on_palette_change(name); });
}

} // namespace tvc
