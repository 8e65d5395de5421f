/*
 * An event filter turns Return or Enter key presses into click(); it is a child of the button it
 * watches, so the button deletes it.
 */
#include "widgets/button_keys.h"

#include <QAbstractButton>
#include <QEvent>
#include <QKeyEvent>
#include <QObject>

namespace tvc {

namespace {

class ReturnPresses : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto& key = static_cast<const QKeyEvent&>(*event);
        // Keypad Enter carries KeypadModifier, so that one is masked out; a held key's repeats do
        // not click again.
        if ((key.key() != Qt::Key_Return && key.key() != Qt::Key_Enter) ||
            (key.modifiers() & ~Qt::KeypadModifier) || key.isAutoRepeat())
            return false;
        static_cast<QAbstractButton*>(watched)->click();
        return true;
    }
};

} // namespace

void press_on_return(QAbstractButton* button) {
    button->installEventFilter(new ReturnPresses(button));
}

} // namespace tvc
