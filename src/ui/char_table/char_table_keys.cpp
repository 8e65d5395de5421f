/*
 * Turns arrow keys on the table's grid area into requests for another slot, and keeps the focus
 * mark in step with the focus. Both arrive through one event filter on the frame. The selection is
 * not changed here: move_requested carries the new slot to the panel, which passes it on as
 * slot_pressed.
 */
#include "ui/char_table/char_table_keys.h"

#include "model/font_data.h"
#include "ui/char_table/char_button.h"
#include "ui/char_table/char_table_panel.h"

#include <QEvent>
#include <QKeyEvent>
#include <QVariant>

namespace tvc {

namespace {
constexpr int TABLE_COLUMNS = 12;
} // namespace

CharTableKeys::CharTableKeys(CharTablePanel& panel)
    : QObject(&panel), panel_(panel), frame_(panel.grid_frame()) {
    frame_->setFocusPolicy(Qt::StrongFocus);
    frame_->installEventFilter(this);
}

// From slot 11, Right gives 12, the start of the next row; from slot 5, Up gives -7, so 5 is kept.
int CharTableKeys::slot_after_key(int slot, int key) {
    int next = slot;
    switch (key) {
    case Qt::Key_Left:
        next = slot - 1;
        break;
    case Qt::Key_Right:
        next = slot + 1;
        break;
    case Qt::Key_Up:
        next = slot - TABLE_COLUMNS;
        break;
    case Qt::Key_Down:
        next = slot + TABLE_COLUMNS;
        break;
    default:
        break;
    }
    return is_valid_slot(next) ? next : slot;
}

bool CharTableKeys::eventFilter(QObject* watched, QEvent* event) {
    if (watched == frame_) {
        switch (event->type()) {
        case QEvent::KeyPress:
            if (on_key(static_cast<const QKeyEvent&>(*event)))
                return true;
            break;
        case QEvent::FocusIn:
            show_focus_mark(true);
            break;
        case QEvent::FocusOut:
            show_focus_mark(false);
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

bool CharTableKeys::on_key(const QKeyEvent& event) {
    const int key = event.key();
    if (key != Qt::Key_Left && key != Qt::Key_Right && key != Qt::Key_Up && key != Qt::Key_Down)
        return false;
    // Qt marks arrows from the numeric keypad with KeypadModifier, so that one is let through;
    // Shift, Ctrl or Alt leaves the key to others.
    if (event.modifiers() & ~Qt::KeypadModifier)
        return false;
    const int slot = panel_.selected_slot();
    if (!is_valid_slot(slot))
        return true;
    const int next = slot_after_key(slot, key);
    if (next != slot)
        Q_EMIT move_requested(next);
    // An arrow is consumed even at the table's edge, so it does not travel on to the parent
    // widgets.
    return true;
}

// The selected button outlines itself while the grid area's keyFocus
// property is set. The button is found among the area's children, not
// through the panel, since the focus also leaves while the panel is being
// destroyed.
void CharTableKeys::show_focus_mark(bool focused) {
    // Set before the repaint, because the button's paintEvent reads the property from its parent.
    frame_->setProperty("keyFocus", focused);
    for (CharButton* button : frame_->findChildren<CharButton*>())
        if (button->look() == CharButtonState::Selected)
            button->update();
}

} // namespace tvc
