#pragma once
// The look of the character table: the style sheet of its labelled frame
// (drawn as the window's other panels are) and the labels' colours; the
// buttons paint themselves.

#include <QColor>
#include <QFont>
#include <QString>

namespace tvc {

// The sheet of the frame beneath the grid, the child named "char_table_border".
QString char_table_style_sheet(const QFont& title_font);

// The label colour of a slot: accented letters, icons and plain ASCII slots
// each have their own.
QColor label_colour(int slot);

} // namespace tvc
