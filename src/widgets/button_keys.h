#pragma once
// Return and Enter press the focused button, as Space does. Qt presses a push
// button on Return only where it is a dialog's default candidate; making the
// window's buttons such candidates would also change how the style sizes
// them, so a filter on the button takes the two keys instead.

class QAbstractButton;

namespace tvc {

// Lets Return and Enter (without modifiers) click the button while it has
// the focus.
void press_on_return(QAbstractButton* button);

} // namespace tvc
