// The floor of the window figures: an empty Qt main window of the editor's
// size, doing nothing but showing itself.

#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.resize(1240, 880);
    window.show();
    return app.exec();
}
