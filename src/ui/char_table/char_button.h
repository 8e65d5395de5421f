#pragma once
// One button of the character table: the slot's thumbnail above its label on
// a flat background that shows whether the slot is selected or a drop target,
// and, on the selected button while the table has the keyboard focus (the
// grid area's keyFocus property), a white outline.
// It paints itself, in the places a text-under-icon tool button puts its
// picture and text, so that a rebuild or a highlight change repaints it
// without matching style rules or re-polishing it. It is a plain button, not
// a tool button, and takes the size such a tool button would: a tool button
// asks the window's style-sheet style for its margins as it is made, before
// it has a style of its own, and again once polished, a cost the start-up
// paid 128 times for nothing the button draws.

#include "widgets/laid_out_label.h"

#include <QAbstractButton>
#include <QColor>
#include <QImage>

namespace tvc {

enum class CharButtonState { Normal, Selected, DropTarget };

class CharButton : public QAbstractButton {
    Q_OBJECT
public:
    // The label is drawn in the palette's button text colour, `label_colour`.
    CharButton(const QString& label, const QColor& label_colour, QWidget* parent);

    void set_thumbnail(const QImage& thumbnail);
    void set_look(CharButtonState look);
    CharButtonState look() const { return look_; }

    // As wide and tall as a text-under-icon tool button with a picture of the
    // thumbnail's size and this label, in the table's style (no border, 2
    // pixels of padding).
    QSize sizeHint() const override;
    // No taller than its own painting needs: the picture's band and one line
    // of the label inside the padding. A window shrunk to fit a small screen
    // needs every pixel of the table's eleven rows.
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // A label of one character the program has a picture for.
    bool shows_pictograph() const;

    QImage thumbnail_;
    // The label as shown (its "&&" a single "&"), laid out once for the
    // button's size and its many repaints.
    QString plain_label_;
    mutable LaidOutLabel label_;
    CharButtonState look_ = CharButtonState::Normal;
};

} // namespace tvc
