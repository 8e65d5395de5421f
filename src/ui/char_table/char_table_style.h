#pragma once
// The look of the character table. One style sheet on the panel covers the
// frame, the grid area and all 128 buttons; a button's state is a dynamic
// property that the sheet's selectors read, so a rebuild parses no style text
// per button and a highlight change only re-polishes one button.

#include <QAbstractButton>
#include <QFont>
#include <QString>

namespace tvc {

enum class ButtonLook { Normal, Selected, DropTarget };

QString char_table_style_sheet();

// "Segoe UI" 10 bold, with a face that exists on every Linux desktop behind it.
QFont char_table_font();

// Marks a button as an accented letter, an icon or a plain ASCII slot, which
// decides its label colour.
void set_label_group(QAbstractButton* button, int slot);

void set_button_look(QAbstractButton* button, ButtonLook look);

} // namespace tvc
