#pragma once
// The Control shortcuts of the whole main window: the edit commands' keys
// (Ctrl+z, Ctrl+c, Ctrl+v) and the file keys (Ctrl+N, Ctrl+O, Ctrl+S,
// Ctrl+Shift+S, Ctrl+Q). Watching the application's key presses lets them act
// wherever the focus is inside the window without taking the key from the
// focused widget. A text field keeps its own editing keys: while one has the
// focus, undo, redo, copy, paste, cut and select-all act on its text only.

#include <QKeyCombination>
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
    // handler receives every Control press with a letter (Shift may be held
    // too) that the focused widget does not keep for itself.
    EditShortcuts(QWidget* window, std::function<void(QKeyCombination keys)> handler,
                  QObject* parent);

    // Control, or Control with Shift, and a letter key; Alt or Meta held as
    // well means no shortcut. Auto-repeated presses act again.
    static std::optional<QKeyCombination> control_letter(const QKeyEvent& event);

    // Whether the focused widget edits text and the press is one of its own
    // editing keys (the platform's undo, redo, copy, paste, cut, select all).
    static bool kept_by_text_field(const QWidget* focus, const QKeyEvent& event);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* window_;
    std::function<void(QKeyCombination keys)> handler_;
};

} // namespace tvc
