#pragma once
// Ctrl+z, Ctrl+c and Ctrl+v for the whole main window. Watching the
// application's key presses lets them act wherever the focus is inside the
// window, the scroller's text field included, without taking the key from the
// focused widget: the field still pastes the system clipboard itself.

#include <QObject>

#include <functional>
#include <optional>

class QKeyEvent;
class QWidget;

namespace tvc {

class EditShortcuts : public QObject {
    Q_OBJECT
public:
    enum class Action { Undo, Copy, Paste };

    // Installs itself on the application; `window` is the main window.
    EditShortcuts(QWidget* window, std::function<void(Action)> handler, QObject* parent);

    // Control with the lower-case letter: Shift (the capital letter), Alt or
    // Meta held as well means no shortcut. Auto-repeated presses act again.
    static std::optional<Action> action_for(const QKeyEvent& event);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* window_;
    std::function<void(Action)> handler_;
};

} // namespace tvc
