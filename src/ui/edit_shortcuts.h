#pragma once
// The Control shortcuts of the whole main window (the edit commands' table
// names Ctrl+z, Ctrl+c and Ctrl+v). Watching the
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
    // Installs itself on the application; `window` is the main window. The
    // handler receives the letter key (Qt::Key_Z) of every Control press.
    EditShortcuts(QWidget* window, std::function<void(int key)> handler, QObject* parent);

    // The letter of Control with a lower-case letter: Shift (the capital
    // letter), Alt or Meta held as well means no shortcut. Auto-repeated
    // presses act again.
    static std::optional<int> control_letter(const QKeyEvent& event);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* window_;
    std::function<void(int key)> handler_;
};

} // namespace tvc
