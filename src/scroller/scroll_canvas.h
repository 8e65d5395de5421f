#pragma once
// The scroller's drawing surface: a black area of 800x44 pixels inside a
// 1-pixel highlight border that shows the last frame picture at its origin.
// It follows the panel's width; its height stays.

#include <QImage>
#include <QWidget>

namespace tvc {

class ScrollCanvas : public QWidget {
    Q_OBJECT
public:
    explicit ScrollCanvas(QWidget* parent = nullptr);

    // Replaces the picture; the canvas repaints on the next paint event.
    void show_photo(const QImage& photo);
    const QImage& photo() const { return photo_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage photo_;
};

} // namespace tvc
