#pragma once
// One button of the character table: the slot's thumbnail above its label on
// a flat background that shows whether the slot is selected or a drop target,
// and, on the selected button while the table has the keyboard focus (the
// grid area's keyFocus property), a white outline.
// It paints itself, in the places a text-under-icon tool button puts its
// picture and text, so that a rebuild or a highlight change repaints it
// without matching style rules or re-polishing it.

#include "widgets/laid_out_label.h"

#include <QColor>
#include <QIcon>
#include <QImage>
#include <QToolButton>

namespace tvc {

enum class CharButtonState { Normal, Selected, DropTarget };

class CharButton : public QToolButton {
    Q_OBJECT
public:
    // The label is drawn in the palette's button text colour, `label_colour`.
    // `size_icon` is never drawn: a picture of the thumbnail's size, it gives
    // the button its size (placeholder_icon(), one for all the buttons).
    CharButton(const QString& label, const QColor& label_colour, const QIcon& size_icon,
               QWidget* parent);

    static QIcon placeholder_icon();

    void set_thumbnail(const QImage& thumbnail);
    void set_look(CharButtonState look);
    CharButtonState look() const { return look_; }

    // No taller than its own painting needs: the picture's band and one line
    // of the label inside the padding. A window shrunk to fit a small screen
    // needs every pixel of the table's eleven rows.
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QImage thumbnail_;
    // The label as shown (its "&&" a single "&"), laid out once for its
    // many repaints.
    QString plain_label_;
    LaidOutLabel label_;
    CharButtonState look_ = CharButtonState::Normal;
};

} // namespace tvc
