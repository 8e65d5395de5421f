// The menu bar, the window-wide shortcuts and the wiring of the panels'
// buttons and signals to the model's operations; the editing commands come
// from their one table (edit_commands.h).

#include "ui/font_editor.h"

#include "formats/loader/font_formats.h"
#include "scroller/scroller_panel.h"
#include "ui/char_table/char_table_panel.h"
#include "ui/edit_commands.h"
#include "ui/edit_shortcuts.h"
#include "ui/menu_mnemonics.h"
#include "ui/pixel_editor_panel.h"

#include <QAction>
#include <QActionGroup>
#include <QDir>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

#include <array>
#include <functional>
#include <utility>
#include <vector>

namespace tvc {

namespace {

// One entry of the presets menu. Both strings are UTF-8, and file_name is relative to the fonts
// folder.
struct Preset {
    const char* title;
    const char* file_name;
};

// The size has to follow the number of rows: with fewer rows than the size, the rest would be
// filled with null pointers and appear as blank entries.
const std::array<Preset, 6> PRESETS = {{
    {"Videoton TVC (Eredeti Rendszer Font)", "TVC_Original_hun.fnt"},
    {"Commodore 64 PETSCII", "C64_Commodore_hun.fnt"},
    {"Sinclair ZX Spectrum 48K ROM", "ZX_Spectrum_hun.fnt"},
    {"IBM PC VGA (MS-DOS BIOS)", "IBM_VGA_DOS_hun.fnt"},
    {"Tarvel Shadow (Demoscene 3D Árnyékolt)", "Tarvel_Shadow_hun.fnt"},
    {"80s Arcade (Namco / Capcom Vastag)", "Arcade_hun.fnt"},
}};

// Shared by the menu entry and the tooltip of the scroller's pause button, so that the two stay
// worded alike.
const QString SCROLLER_TOGGLE = QStringLiteral("Futószöveg Indítása / Megállítása");

} // namespace

// Runs at the start of build_ui(), before the panels are created. The handlers therefore capture
// this and look up members such as scroller when they are triggered; a panel pointer copied here
// would not yet point to a panel.
void TVCFontEditor::build_menus() {
    QMenuBar* bar = root_->menuBar();
    bar->setStyleSheet(QStringLiteral(
        "QMenuBar { background-color: #2d2d2d; color: #ffffff; }"
        "QMenuBar::item { background-color: transparent; padding: 3px 8px; }"
        "QMenuBar::item:selected { background-color: #45454a; }"
        "QMenu { background-color: #2d2d2d; color: #ffffff; border: 1px solid #45454a; }"
        "QMenu::item { padding: 4px 24px 4px 20px; }"
        "QMenu::item:selected { background-color: #45454a; }"
        "QMenu::indicator { width: 12px; height: 12px; left: 4px; }"
        "QMenu::indicator:checked { background-color: #00d4ff; border: 2px solid #2d2d2d; }"
        "QMenu::separator { height: 1px; background-color: #55555a; margin: 3px 6px; }"));

    const auto entry = [this](QMenu* menu, const QString& text, auto&& slot) {
        connect(menu->addAction(text), &QAction::triggered, this, slot);
    };
    // The file keys act through the window-wide shortcuts, like the edit
    // keys, so that no entry binds a key of its own; the entry shows it.
    std::vector<std::pair<QKeyCombination, std::function<void()>>> file_keys;
    // Qt shows the text after a tab in the menu's shortcut column without binding the key. The
    // callback is copied into the connection first and moved into file_keys afterwards; the other
    // way round the menu entry would hold an emptied function.
    const auto keyed_entry = [&](QMenu* menu, const QString& text, QKeyCombination keys,
                                 std::function<void()> run) {
        entry(menu,
              text + QLatin1Char('\t') + QKeySequence(keys).toString(QKeySequence::PortableText),
              run);
        file_keys.emplace_back(keys, std::move(run));
    };
    constexpr auto ctrl = Qt::ControlModifier;

    QMenu* menu_file = bar->addMenu(QStringLiteral("Fájl"));
    menu_file->setObjectName(QStringLiteral("menu_file"));
    keyed_entry(menu_file, QStringLiteral("Új Betűkészlet (128 karakter)"), ctrl | Qt::Key_N,
                [this] { new_font(); });
    keyed_entry(menu_file, QStringLiteral("Megnyitás (.fnt, .bin, .pf, .64c, .c)..."),
                ctrl | Qt::Key_O, [this] { open_font_dialog(); });
    menu_file->addSeparator();
    // The handler keeps the pointer and follows it at each click, so the rows of the format table
    // have to outlive the window.
    for (const FontFormat* format : import_formats())
        entry(menu_file, format->import_entry.menu_text,
              [this, format] { import_dialog(*format); });
    entry(menu_file, QStringLiteral("Más gép karakterkészlete..."),
          [this] { import_machine_dialog(); });
    menu_file->addSeparator();
    keyed_entry(menu_file, QStringLiteral("Mentés TVC Fontként (.fnt)"), ctrl | Qt::Key_S,
                [this] { save_font(); });
    keyed_entry(menu_file, QStringLiteral("Mentés másként..."),
                ctrl | Qt::ShiftModifier | Qt::Key_S, [this] { save_font_as(); });
    menu_file->addSeparator();
    entry(menu_file, QStringLiteral("Exportálás PNG Képként..."), [this] { export_png(); });
    entry(menu_file, QStringLiteral("Importálás PNG Képből..."), [this] { import_png(); });
    build_export_menu(menu_file);
    menu_file->addSeparator();
    // Closing the last window ends the program, after the question about
    // unsaved edits that the window's close asks.
    keyed_entry(menu_file, QStringLiteral("Kilépés"), ctrl | Qt::Key_Q, [this] { root_->close(); });

    QMenu* menu_presets = bar->addMenu(QStringLiteral("Gyors Betűkészletek"));
    menu_presets->setObjectName(QStringLiteral("menu_presets"));
    for (const Preset& p : PRESETS) {
        // The path is fixed when the menu is built. Since it lies inside the fonts folder, a
        // loaded preset counts as shipped, and saving it opens the dialog instead of overwriting
        // the template.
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
        // The handler holds a reference to the table row, not a copy, so the table of commands has
        // to live as long as the connection.
        entry(menu_edit, menu_entry_text(command),
              [this, &command] { apply(command.run(model_)); });
    }

    build_view_menu(bar);
    // Called after the last menu is in place, so that the bar it receives is complete.
    assign_mnemonics(bar);

    new EditShortcuts(
        root_,
        [this, file_keys = std::move(file_keys)](QKeyCombination keys) {
            // Ctrl+Shift+Z redoes, as Ctrl+Y does, as in most editors.
            if (keys == (Qt::ControlModifier | Qt::ShiftModifier | Qt::Key_Z))
                keys = Qt::ControlModifier | Qt::Key_Y;
            // The modifiers have to be exactly Ctrl. Ctrl+Shift+S therefore skips the edit
            // commands and reaches file_keys, where it matches "Mentés másként...". For a plain
            // Ctrl key an edit command wins over a file key.
            if (keys.keyboardModifiers() == Qt::ControlModifier)
                if (const EditCommand* command = command_for_shortcut(keys.key())) {
                    apply(command->run(model_));
                    return;
                }
            for (const auto& [bound, run] : file_keys)
                if (bound == keys) {
                    run();
                    return;
                }
        },
        this);
}

// The scroller's start and stop, and the palettes, one entry each; the entry
// of the palette in use carries a mark.
void TVCFontEditor::build_view_menu(QMenuBar* bar) {
    QMenu* menu_view = bar->addMenu(QStringLiteral("Nézet"));
    menu_view->setObjectName(QStringLiteral("menu_view"));
    connect(menu_view->addAction(SCROLLER_TOGGLE), &QAction::triggered, this,
            [this] { scroller->toggle_scroller(); });
    QMenu* menu_palette = menu_view->addMenu(QStringLiteral("Paletta"));
    menu_palette->setObjectName(QStringLiteral("menu_palette"));
    auto* choices = new QActionGroup(menu_palette);
    for (const Palette& p : TVC_PALETTES) {
        const QString name = palette_display_name(p);
        QAction* a = menu_palette->addAction(name);
        a->setCheckable(true);
        a->setActionGroup(choices);
        // Captures the name instead of reading the action's text later, since that text may carry
        // a mnemonic by then. The scroller's picker is updated too, so that both places show the
        // same palette.
        connect(a, &QAction::triggered, this, [this, name] {
            scroller->show_palette_choice(name);
            on_palette_change(name);
        });
    }
    // The marks are set as the menu opens because the palette can also be changed from the
    // scroller panel. setChecked() does not emit triggered, so marking an entry does not switch
    // the palette again.
    connect(menu_palette, &QMenu::aboutToShow, this, [this, menu_palette] {
        for (QAction* a : menu_palette->actions())
            a->setChecked(without_mnemonic(a->text()) == palette_name_);
    });
}

// Needs the panels to exist, which is why build_ui() calls it last. Edits go to the model, and the
// FontChange it returns goes to apply(), which redraws what changed.
void TVCFontEditor::connect_panels() {
    PixelEditorPanel* p = left_frame;
    // The two signals bracket a drag: pixel requests that arrive between them reach the model
    // while its stroke is open.
    connect(p, &PixelEditorPanel::stroke_started, this, [this] { model_.begin_stroke(); });
    connect(p, &PixelEditorPanel::stroke_finished, this, [this] { model_.end_stroke(); });
    connect(p, &PixelEditorPanel::pixel_toggle_requested, this,
            [this](int c, int r) { apply(model_.toggle_pixel(c, r)); });
    connect(p, &PixelEditorPanel::pixel_set_requested, this,
            [this](int c, int r, bool lit) { apply(model_.set_pixel(c, r, lit)); });

    for (const EditCommand& command : edit_commands()) {
        if (!command.button)
            continue;
        // The button is found by its object name and used unchecked, so a name in the command
        // table has to match a button in the pixel editor panel.
        QPushButton* button = p->findChild<QPushButton*>(QLatin1String(command.button));
        button->setToolTip(button_tool_tip(command));
        connect(button, &QPushButton::clicked, this,
                [this, &command] { apply(command.run(model_)); });
    }

    scroller->findChild<QPushButton*>(QStringLiteral("btn_pause"))->setToolTip(SCROLLER_TOGGLE);

    connect(char_table, &CharTablePanel::slot_pressed, this,
            [this](int slot) { select_character(slot); });
    connect(char_table, &CharTablePanel::swap_requested, this,
            [this](int a, int b) { apply(model_.swap_glyphs(a, b)); });
    connect(char_table, &CharTablePanel::status_message, this,
            [this](const QString& text) { set_status(text); });
    connect(scroller, &ScrollerPanel::status_message, this,
            [this](const QString& text) { set_status(text); });
    // The picker already shows the choice here, so on_palette_change() is enough; the menu's mark
    // catches up when it is next opened.
    connect(scroller, &ScrollerPanel::palette_chosen, this,
            [this](const QString& name) { on_palette_change(name); });
}

} // namespace tvc
