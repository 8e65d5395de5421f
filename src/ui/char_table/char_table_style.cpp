/*
 * Supplies the frame's style sheet and picks each label's colour by comparing the slot with two
 * thresholds.
 */
#include "ui/char_table/char_table_style.h"

#include "model/slot_tables.h"
#include "widgets/ui_style.h"

namespace tvc {

QString char_table_style_sheet(const QFont& title_font) {
    return labelled_frame_sheet(QStringLiteral("char_table_border"), QStringLiteral("#222224"),
                                QStringLiteral("#00d4ff"), title_font);
}

QColor label_colour(int slot) {
    // Highest range first: icon slots also pass the next test.
    if (slot >= FIRST_ICON_SLOT)
        return {0x33, 0xff, 0xff};
    if (slot >= FIRST_HUN_SLOT)
        return {0xff, 0xe0, 0x33};
    return {0xff, 0xff, 0xff};
}

} // namespace tvc
