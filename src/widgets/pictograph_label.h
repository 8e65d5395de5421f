#pragma once
// A label whose text may hold pictographs (as "📁 BETÖLTÖTT BETŰKÉSZLET:"),
// drawn from the program's pictures (pictographs.h) and the rest in the
// label's font. Plain text only; sized and placed as QLabel sizes and places
// the same text.

#include "widgets/pictographs.h"

#include <QLabel>

namespace tvc {

class PictographLabel : public QLabel {
    Q_OBJECT
public:
    explicit PictographLabel(const QString& text, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The room QLabel keeps beside the text: its margin and, in a label with
    // a frame and no indent of its own, half an "x" on the aligned side.
    int indent_px() const;

    mutable PictographTextCache text_;
};

} // namespace tvc
