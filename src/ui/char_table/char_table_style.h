#pragma once
// The look of the character table. One style sheet on the panel covers the
// labelled frame (drawn as the window's other panels are), the grid area and
// all 128 buttons; a button's state is a dynamic property that the sheet's
// selectors read, so a rebuild parses no style text per button and a
// highlight change only re-polishes one button.

#include <QAbstractButton>
#include <QFont>
#include <QString>

namespace tvc {

enum class CharButtonState { Normal, Selected, DropTarget };

QString char_table_style_sheet(const QFont& title_font);

// Marks a button as an accented letter, an icon or a plain ASCII slot, which
// decides its label colour.
void set_label_group(QAbstractButton* button, int slot);

void set_button_state(QAbstractButton* button, CharButtonState look);

} // namespace tvc
