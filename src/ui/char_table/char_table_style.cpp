#include "ui/char_table/char_table_style.h"

#include "model/slot_tables.h"
#include "widgets/ui_style.h"

#include <QStyle>
#include <QVariant>

namespace tvc {

namespace {
constexpr const char* LABEL_GROUP = "labelGroup";
constexpr const char* LOOK = "look";
} // namespace

QString char_table_style_sheet(const QFont& title_font) {
    return labelled_frame_sheet(QStringLiteral("char_table_panel"), QStringLiteral("#222224"),
                                QStringLiteral("#00d4ff"), title_font) +
           QStringLiteral("QFrame#char_grid_frame { background-color: #121214; border: none; }"
                          "QToolButton { background-color: #252528; color: #ffffff; border: none;"
                          " padding: 2px; }"
                          "QToolButton[labelGroup=\"accent\"] { color: #ffe033; }"
                          "QToolButton[labelGroup=\"icon\"] { color: #33ffff; }"
                          "QToolButton[look=\"selected\"] { background-color: #005577; }"
                          "QToolButton[look=\"drop\"] { background-color: #e67e22; }"
                          "QFrame#char_grid_frame[keyFocus=\"true\"] QToolButton[look=\"selected\"]"
                          " { border: 1px solid #ffffff; padding: 1px; }");
}

void set_label_group(QAbstractButton* button, int slot) {
    const char* group = slot >= FIRST_ICON_SLOT  ? "icon"
                        : slot >= FIRST_HUN_SLOT ? "accent"
                                                 : "ascii";
    button->setProperty(LABEL_GROUP, QString::fromLatin1(group));
}

void set_button_state(QAbstractButton* button, CharButtonState look) {
    const char* name = look == CharButtonState::Selected     ? "selected"
                       : look == CharButtonState::DropTarget ? "drop"
                                                             : "normal";
    const QString value = QString::fromLatin1(name);
    if (button->property(LOOK).toString() == value)
        return;
    button->setProperty(LOOK, value);
    // Style sheet selectors on dynamic properties are only re-read on polish;
    // a button not yet polished picks the value up when it is first shown.
    if (!button->testAttribute(Qt::WA_WState_Polished))
        return;
    button->style()->unpolish(button);
    button->style()->polish(button);
    button->update();
}

} // namespace tvc
