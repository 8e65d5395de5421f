#pragma once
// The one table of the editing commands: the Szerkesztés menu, the pixel
// editor panel's buttons and the window-wide shortcuts are all built from it,
// so a command's label, keys, button and model operation are written once.

#include "model/font_change.h"
#include "model/font_model.h"

#include <QString>

#include <span>

namespace tvc {

struct EditCommand {
    // The entry of the Szerkesztés menu, UTF-8; also the command's name in
    // its button's tool tip.
    const char* menu_label;
    // A separator above the menu entry.
    bool separator_before;
    // The letter of the Control shortcut (Qt::Key_Z for Ctrl+z), shown as the
    // entry's accelerator text; 0 for none.
    int shortcut_key;
    // The object name of the pixel editor panel's button; null for none.
    const char* button;
    // The model operation; its answer goes to TVCFontEditor::apply().
    FontChange (*run)(FontModel&);
};

// Every command, the menu's entries in menu order first.
std::span<const EditCommand> edit_commands();

// The menu entry's text: the label, and after a tab the accelerator text
// ("Ctrl+Z"), which Qt shows at the right of the entry without binding it.
QString menu_entry_text(const EditCommand& command);

// "Ctrl+Z" for a command with a shortcut; empty for one without.
QString shortcut_text(const EditCommand& command);

// The tool tip of the command's button: its name and, where it has one, its
// shortcut, "Visszavonás (Undo) (Ctrl+Z)".
QString button_tool_tip(const EditCommand& command);

// The command of Control with the letter `key`, or null.
const EditCommand* command_for_shortcut(int key);

} // namespace tvc
