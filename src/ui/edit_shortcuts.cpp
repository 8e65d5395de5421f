#include "ui/edit_shortcuts.h"

#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QWidget>

namespace tvc {

EditShortcuts::EditShortcuts(QWidget* window, std::function<void(QKeyCombination keys)> handler,
                             QObject* parent)
    : QObject(parent), window_(window), handler_(std::move(handler)) {
    qApp->installEventFilter(this);
}

std::optional<QKeyCombination> EditShortcuts::control_letter(const QKeyEvent& event) {
    constexpr Qt::KeyboardModifiers watched =
        Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier | Qt::MetaModifier;
    const Qt::KeyboardModifiers held = event.modifiers() & watched;
    if (held != Qt::ControlModifier && held != (Qt::ControlModifier | Qt::ShiftModifier))
        return std::nullopt;
    if (event.key() < Qt::Key_A || event.key() > Qt::Key_Z)
        return std::nullopt;
    return QKeyCombination(held, Qt::Key(event.key()));
}

bool EditShortcuts::kept_by_text_field(const QWidget* focus, const QKeyEvent& event) {
    const auto* field = qobject_cast<const QLineEdit*>(focus);
    if (!field || field->isReadOnly())
        return false;
    for (QKeySequence::StandardKey key :
         {QKeySequence::Undo, QKeySequence::Redo, QKeySequence::Copy, QKeySequence::Paste,
          QKeySequence::Cut, QKeySequence::SelectAll})
        if (event.matches(key))
            return true;
    return false;
}

// A key press that the focused widget ignores travels on to its parents, and
// the application filter sees it again at every step; acting only when it
// reaches its first receiver, the focus widget while it is in this window
// (or the window itself when nothing there has the focus, as a key sent to
// the window of an inactive application), acts once per press.
bool EditShortcuts::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    QWidget* focus = QApplication::focusWidget();
    if (focus && focus->window() != window_)
        focus = nullptr;
    QWidget* first_receiver = focus ? focus : window_;
    if (watched != first_receiver)
        return false;
    const auto& key_event = *static_cast<QKeyEvent*>(event);
    if (kept_by_text_field(focus, key_event))
        return false;
    if (const auto keys = control_letter(key_event))
        handler_(*keys);
    return false;
}

} // namespace tvc
