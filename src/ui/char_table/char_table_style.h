#pragma once
// The look of the character table: one style sheet on the panel covers the
// labelled frame (drawn as the window's other panels are), the grid area and
// the buttons' size; the buttons paint their own colours.

#include <QColor>
#include <QFont>
#include <QString>

namespace tvc {

QString char_table_style_sheet(const QFont& title_font);

// The label colour of a slot: accented letters, icons and plain ASCII slots
// each have their own.
QColor label_colour(int slot);

} // namespace tvc
