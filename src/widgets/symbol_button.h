#pragma once
// A push button whose text may open with a pictograph (as "📋 Másol"). The
// pictograph is drawn from the program's pictures (pictographs.h) and the rest
// of the text in the button's own font.

#include "widgets/pictographs.h"

#include <QPushButton>

namespace tvc {

class SymbolButton : public QPushButton {
    Q_OBJECT
public:
    SymbolButton(const QString& text, QWidget* parent = nullptr);

    // The opening pictograph, empty when the text starts with a letter.
    QString symbol() const;

    // Makes the button exactly `chars` characters wide (the digit zero's
    // width, plus border and padding) when its text fits in that, and as wide
    // as its text when it would be clipped; 0 leaves it as wide as its text.
    // The width follows later changes of the text.
    void set_width_chars(int chars);
    int width_chars() const { return width_chars_; }
    // Whether the text fits in the width in characters.
    bool text_fits_width_chars() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QSize label_size() const;
    // The button's size around a label of the given size.
    QSize size_around(const QSize& label) const;
    int width_chars_px() const;

    int width_chars_ = 0;
    mutable PictographTextCache label_;
};

} // namespace tvc
