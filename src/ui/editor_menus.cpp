// The menu bar, the window-wide shortcuts and the wiring of the panels'
// buttons and signals to the model's operations.

#include "ui/font_editor.h"

#include "scroller/scroller_panel.h"
#include "ui/char_table/char_table_panel.h"
#include "ui/edit_shortcuts.h"
#include "ui/pixel_canvas.h"
#include "ui/pixel_editor_panel.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

#include <array>
#include <functional>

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

// The accelerator text after a tab is shown at the right of the entry and
// binds nothing; the keys work through EditShortcuts.
QString with_accelerator_text(const char* label, const char* keys) {
    return QString::fromUtf8(label) + QLatin1Char('\t') + QLatin1String(keys);
}

// A slot that runs one model operation (a member function of FontModel or a
// callable taking the model) and hands its answer to apply().
template <typename Op> auto applying(TVCFontEditor* editor, Op op) {
    return [editor, op] { editor->apply(std::invoke(op, editor->model)); };
}

} // namespace

void TVCFontEditor::build_menus() {
    QMenuBar* bar = root->menuBar();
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
    const auto edit = [this](auto op) { return applying(this, op); };

    menu_file = bar->addMenu(QStringLiteral("Fájl"));
    entry(menu_file, QStringLiteral("Új Betűkészlet (128 karakter)"), [this] { new_font(); });
    entry(menu_file, QStringLiteral("Megnyitás (.fnt, .bin, .pf, .64c, .c)..."),
          [this] { open_font_dialog(); });
    menu_file->addSeparator();
    entry(menu_file, QStringLiteral("Importálás PixelFontEdit (.pf)..."),
          [this] { import_pf_dialog(); });
    entry(menu_file, QStringLiteral("Importálás Commodore 64 (.64c)..."),
          [this] { import_64c_dialog(); });
    entry(menu_file, QStringLiteral("Importálás C Forrásfájlból (.c, .h)..."),
          [this] { import_c_dialog(); });
    menu_file->addSeparator();
    entry(menu_file, QStringLiteral("Mentés TVC Fontként (.fnt)"), [this] { save_font(); });
    entry(menu_file, QStringLiteral("Mentés másként..."), [this] { save_font_as(); });
    menu_file->addSeparator();
    entry(menu_file, QStringLiteral("Exportálás PNG Képként..."), [this] { export_png(); });
    entry(menu_file, QStringLiteral("Importálás PNG Képből..."), [this] { import_png(); });
    menu_file->addSeparator();
    entry(menu_file, QStringLiteral("Kilépés"), [] { QCoreApplication::exit(0); });

    menu_presets = bar->addMenu(QStringLiteral("Gyors Betűkészletek"));
    for (const Preset& p : PRESETS) {
        const QString path = QDir(folders.fonts_dir).filePath(QString::fromUtf8(p.file_name));
        entry(menu_presets, QString::fromUtf8(p.title), [this, path] { load_font_file(path); });
    }

    menu_edit = bar->addMenu(QStringLiteral("Szerkesztés"));
    entry(menu_edit, with_accelerator_text("Visszavonás (Undo)", "Ctrl+Z"),
          edit(&FontModel::undo_edit));
    entry(menu_edit, with_accelerator_text("Karakter Másolása", "Ctrl+C"),
          edit(&FontModel::copy_glyph));
    entry(menu_edit, with_accelerator_text("Karakter Beillesztése", "Ctrl+V"),
          edit(&FontModel::paste_glyph));
    entry(menu_edit, QStringLiteral("Alapbetű Átmásolása a Kijelölt Helyre"),
          edit(&FontModel::copy_base_letter_to_current_glyph));
    menu_edit->addSeparator();
    entry(menu_edit, QStringLiteral("Kijelölt Karakter Középre Igazítása"),
          edit(&FontModel::center_current_glyph));
    entry(menu_edit, QStringLiteral("Kijelölt Karakter Alulra Igazítása"),
          edit(&FontModel::align_current_glyph_to_bottom));
    entry(menu_edit, QStringLiteral("Összes Kisbetű Alulra Igazítása (a-z, á-ű)"),
          edit(&FontModel::align_all_lowercase_to_bottom));
    entry(menu_edit, QStringLiteral("Összes Nagybetű Alulra Igazítása (A-Z, Á-Ű)"),
          edit(&FontModel::align_all_uppercase_to_bottom));
    entry(menu_edit, QStringLiteral("MINDEN Karakter Alulra Igazítása (0..127)"),
          edit(&FontModel::align_all_chars_to_bottom));
    menu_edit->addSeparator();
    entry(menu_edit, QStringLiteral("Karakter Törlése"), edit(&FontModel::clear_glyph));
    entry(menu_edit, QStringLiteral("Karakter Invertálása"), edit(&FontModel::invert_glyph));

    shortcuts_ = new EditShortcuts(
        root,
        [this](EditShortcuts::Action action) {
            switch (action) {
            case EditShortcuts::Action::Undo:
                apply(model.undo_edit());
                break;
            case EditShortcuts::Action::Copy:
                apply(model.copy_glyph());
                break;
            case EditShortcuts::Action::Paste:
                apply(model.paste_glyph());
                break;
            }
        },
        this);
}

void TVCFontEditor::connect_panels() {
    PixelEditorPanel* p = left_frame;
    connect(p->pixel_canvas, &PixelCanvas::pixel_toggle_requested, this,
            [this](int c, int r) { apply(model.toggle_pixel(c, r)); });
    connect(p->pixel_canvas, &PixelCanvas::pixel_set_requested, this,
            [this](int c, int r, bool lit) { apply(model.set_pixel(c, r, lit)); });

    const auto bind = [this](QPushButton* button, auto op) {
        connect(button, &QPushButton::clicked, this, applying(this, op));
    };
    bind(p->btn_undo, &FontModel::undo_edit);
    bind(p->btn_invert, &FontModel::invert_glyph);
    bind(p->btn_copy, &FontModel::copy_glyph);
    bind(p->btn_paste, &FontModel::paste_glyph);
    bind(p->btn_clear, &FontModel::clear_glyph);
    bind(p->btn_mirror_h, &FontModel::mirror_horizontal);
    bind(p->btn_up, [](FontModel& m) { return m.shift_glyph(0, -1); });
    bind(p->btn_mirror_v, &FontModel::mirror_vertical);
    bind(p->btn_left, [](FontModel& m) { return m.shift_glyph(-1, 0); });
    bind(p->btn_center, &FontModel::center_current_glyph);
    bind(p->btn_right, [](FontModel& m) { return m.shift_glyph(1, 0); });
    bind(p->btn_align_bottom, &FontModel::align_current_glyph_to_bottom);
    bind(p->btn_down, [](FontModel& m) { return m.shift_glyph(0, 1); });
    bind(p->btn_base_letter, &FontModel::copy_base_letter_to_current_glyph);
    bind(p->btn_align_lower, &FontModel::align_all_lowercase_to_bottom);
    bind(p->btn_align_upper, &FontModel::align_all_uppercase_to_bottom);
    bind(p->btn_align_all, &FontModel::align_all_chars_to_bottom);

    connect(char_table, &CharTablePanel::slot_pressed, this,
            [this](int slot) { select_character(slot); });
    connect(char_table, &CharTablePanel::swap_requested, this,
            [this](int a, int b) { apply(model.swap_glyphs(a, b)); });
    connect(char_table, &CharTablePanel::status_message, this,
            [this](const QString& text) { set_status(text); });
    connect(scroller, &ScrollerPanel::status_message, this,
            [this](const QString& text) { set_status(text); });
    connect(scroller, &ScrollerPanel::palette_chosen, this,
            [this](const QString& name) { on_palette_change(name); });
}

} // namespace tvc
