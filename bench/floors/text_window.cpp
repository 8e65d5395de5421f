// A second floor of the window figures: the empty window with one line of
// text in it, the editor's title. Showing any text makes Qt open the font
// configuration and a font, so this is what the least window with text
// costs in start-up time and memory.

#include <QApplication>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.resize(1240, 880);
    window.setCentralWidget(
        new QLabel(QString::fromUtf8("Videoton TVC 8x8 Font Szerkesztő"), &window));
    window.show();
    return app.exec();
}
