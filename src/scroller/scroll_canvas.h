#pragma once
// The scroller's drawing surface: a black area of 800x44 pixels inside a
// 1-pixel highlight border that shows the last frame picture at its origin.
// It follows the panel's width; its height stays. A new frame repaints only
// the picture's own area: the border and the black rest stay as drawn.

#include <QImage>
#include <QWidget>

namespace tvc {

class ScrollCanvas : public QWidget {
    Q_OBJECT
public:
    explicit ScrollCanvas(QWidget* parent = nullptr);

    // Shows `photo`, which its owner keeps alive and unchanged until the next
    // call (the canvas holds no copy, so the owner can draw the next frame
    // into the same picture); repaints the picture's area on the next paint.
    void show_photo(const QImage& photo);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect picture_area() const;

    const QImage* photo_ = nullptr;
};

} // namespace tvc
