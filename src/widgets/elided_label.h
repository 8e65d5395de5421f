#pragma once
// A one-line label that gives up width gracefully: where its text does not
// fit, it shows the start and the end with "…" between them, so that a long
// file name keeps its extension in view and the labels beside it stay whole.
// text() is always the whole text.

#include <QLabel>

namespace tvc {

class ElidedLabel : public QLabel {
    Q_OBJECT
public:
    explicit ElidedLabel(const QString& text, QWidget* parent = nullptr);

    // The text as it is painted at the label's present width.
    QString shown_text() const;

    // As narrow as "…" and a few characters: the layout may give the label
    // less than its whole text.
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace tvc
