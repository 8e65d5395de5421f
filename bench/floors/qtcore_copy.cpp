// The floor of a font conversion: a QtCore-only tool that reads a file whole
// and writes it to another path.

#include <QFile>

int main(int argc, char* argv[]) {
    if (argc != 3)
        return 2;
    QFile in(QString::fromLocal8Bit(argv[1]));
    if (!in.open(QIODevice::ReadOnly))
        return 1;
    const QByteArray bytes = in.readAll();
    QFile out(QString::fromLocal8Bit(argv[2]));
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
        return 1;
    return 0;
}
