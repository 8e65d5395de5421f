// The floor of the running scroller as it shows on screen: the empty window
// with an 800x44 picture in its corner that changes and is repainted every
// 60 ms, as the scroller's text moves one column every third 20 ms tick.
// What it costs is Qt's own path from a repaint to the screen.

#include <QApplication>
#include <QImage>
#include <QMainWindow>
#include <QPainter>
#include <QTimer>
#include <QWidget>

namespace {

class Picture : public QWidget {
public:
    explicit Picture(QWidget* parent) : QWidget(parent), picture_(800, 44, QImage::Format_RGB32) {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setGeometry(0, 0, picture_.width(), picture_.height());
    }

    void next() {
        picture_.fill(qRgb(frame_ % 256, 0, 0));
        ++frame_;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.drawImage(0, 0, picture_);
    }

private:
    QImage picture_;
    int frame_ = 0;
};

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.resize(1240, 880);
    auto* picture = new Picture(&window);
    window.show();
    QTimer tick;
    tick.setSingleShot(true);
    tick.setInterval(60);
    QObject::connect(&tick, &QTimer::timeout, &tick, [&tick, picture] {
        picture->next();
        tick.start();
    });
    tick.start();
    return app.exec();
}
