#pragma once
// A one-line text field whose insertion cursor is drawn in a colour of our
// choosing. Qt draws a line edit's cursor by inverting what lies under it, so
// on a near-black background it comes out near white (#f1f1ef on #0e0e10),
// and no palette entry or style sheet changes that. This field asks its style
// for a cursor of no width, so that Qt's own cursor draws nothing, and paints
// its own over the text, blinking at the platform's rate.

#include <QColor>
#include <QLineEdit>
#include <QTimer>

namespace tvc {

class TextField : public QLineEdit {
    Q_OBJECT
public:
    explicit TextField(const QString& text, QWidget* parent = nullptr);

    void set_cursor_colour(const QColor& colour);
    // Where the insertion cursor is painted, in the field's coordinates.
    QRect insertion_cursor_rect() const;
    // Whether the cursor is in the shown phase of its blink.
    bool insertion_cursor_shown() const { return cursor_on_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // Shows the cursor at once and starts its blink afresh, as after typing.
    void restart_blink();

    QColor cursor_colour_{Qt::white};
    int cursor_width_ = 1;
    bool cursor_on_ = false;
    QTimer blink_;
};

} // namespace tvc
