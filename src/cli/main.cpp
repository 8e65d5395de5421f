// tvcfont: converts TVC fonts between formats and renders scroller previews
// from the command line.

#include "cli/commands.h"

#include <QCoreApplication>

#include <cstdio>

namespace {

void print_lines(const QStringList& lines, std::FILE* stream) {
    for (const QString& line : lines) {
        QByteArray bytes = line.toUtf8();
        if (!bytes.endsWith('\n'))
            bytes.append('\n');
        std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream);
    }
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const tvc::Outcome outcome = tvc::run_tvcfont(QCoreApplication::arguments());
    print_lines(outcome.out, stdout);
    print_lines(outcome.err, stderr);
    return outcome.status;
}
