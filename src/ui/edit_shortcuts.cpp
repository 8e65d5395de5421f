#include "ui/edit_shortcuts.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace tvc {

EditShortcuts::EditShortcuts(QWidget* window, std::function<void(int key)> handler, QObject* parent)
    : QObject(parent), window_(window), handler_(std::move(handler)) {
    qApp->installEventFilter(this);
}

std::optional<int> EditShortcuts::control_letter(const QKeyEvent& event) {
    constexpr Qt::KeyboardModifiers watched =
        Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier | Qt::MetaModifier;
    if ((event.modifiers() & watched) != Qt::ControlModifier)
        return std::nullopt;
    if (event.key() < Qt::Key_A || event.key() > Qt::Key_Z)
        return std::nullopt;
    return event.key();
}

// A key press that the focused widget ignores travels on to its parents, and
// the application filter sees it again at every step; acting only when it
// reaches its first receiver, the window's focus widget (or the window itself
// when nothing has the focus), acts once per press.
bool EditShortcuts::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    QWidget* first_receiver = window_->focusWidget() ? window_->focusWidget() : window_;
    if (watched != first_receiver)
        return false;
    if (const auto key = control_letter(*static_cast<QKeyEvent*>(event)))
        handler_(*key);
    return false;
}

} // namespace tvc
