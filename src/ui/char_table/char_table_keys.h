#pragma once
// The keyboard in the character table: once the table has the focus (a click
// in it or Tab gives it), the arrow keys move the selection as in any grid,
// and the selected button carries a white outline as the focus mark. Arrow
// keys pressed elsewhere, in the scroll-text field for one, never reach it.

#include <QObject>

class QKeyEvent;
class QWidget;

namespace tvc {

class CharTablePanel;

class CharTableKeys : public QObject {
    Q_OBJECT
public:
    // Takes the keys and the focus of the panel's grid area.
    explicit CharTableKeys(CharTablePanel& panel);

    // The slot an arrow key moves to from `slot` in a table of twelve
    // columns, or `slot` itself where the move would leave the table: Left
    // and Right step through the slots in order, Up and Down by a row.
    static int slot_after_key(int slot, int key);

Q_SIGNALS:
    void move_requested(int slot);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool on_key(const QKeyEvent& event);
    void show_focus_mark(bool focused);

    CharTablePanel& panel_;
    QWidget* frame_; // the panel's grid area, which holds the focus
};

} // namespace tvc
