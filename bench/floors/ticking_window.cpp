// The floor of the running scroller: the empty window woken by a 20 ms
// one-shot timer that re-arms itself and does nothing else.

#include <QApplication>
#include <QMainWindow>
#include <QTimer>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.resize(1240, 880);
    window.show();
    QTimer tick;
    tick.setSingleShot(true);
    tick.setInterval(20);
    QObject::connect(&tick, &QTimer::timeout, &tick, [&tick] { tick.start(); });
    tick.start();
    return app.exec();
}
