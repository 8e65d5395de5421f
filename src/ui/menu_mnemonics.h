#pragma once
// Keyboard mnemonics (the underlined letter that Alt reaches) for a menu bar
// and its menus, given once the menus are built, so that the entries' labels
// are written without them and every entry, whoever adds it, gets one.

#include <QString>

class QWidget;

namespace tvc {

// Gives every entry of a menu bar or a menu its mnemonic, and the same to
// every sub-menu: a letter A-Z or digit of its label (which every keyboard
// layout types alike; a Hungarian Ú or Ő is skipped), the first letter of a
// word where it can, unique within that bar or menu while letters last. The
// text after a tab (the accelerator text) is left alone, and so is a label
// that has a mnemonic already.
void assign_mnemonics(QWidget* menu_or_bar);

// The text as the menu shows it: without the mnemonic marks ("&&" stays one
// "&").
QString without_mnemonic(const QString& text);

} // namespace tvc
