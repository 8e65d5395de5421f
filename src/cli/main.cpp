// tvcfont: converts TVC fonts between formats and renders scroller previews
// from the command line.

#include "cli/commands.h"

#include <QCoreApplication>

#include <cstdio>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
constexpr const char* NULL_DEVICE = "NUL";
#else
#include <unistd.h>
constexpr const char* NULL_DEVICE = "/dev/null";
#endif

namespace {

// A failure is told in one line of its own, but libraries talk on the way:
// libpng prints "libpng error: Read Error" for a cut picture straight to the
// standard error, past Qt's message handler. While the command runs, the
// standard error goes nowhere; the lines of the outcome are printed after.
class QuietStandardError {
public:
    QuietStandardError() {
        std::fflush(stderr);
        saved_ = dup(fileno(stderr));
        null_ = std::fopen(NULL_DEVICE, "w");
        if (saved_ >= 0 && null_)
            dup2(fileno(null_), fileno(stderr));
    }
    ~QuietStandardError() {
        std::fflush(stderr);
        if (saved_ >= 0) {
            dup2(saved_, fileno(stderr));
            close(saved_);
        }
        if (null_)
            std::fclose(null_);
    }
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

private:
    int saved_ = -1;
    std::FILE* null_ = nullptr;
};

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
#ifdef _WIN32
    // Fonts and pictures come in through "-" byte for byte.
    _setmode(_fileno(stdin), _O_BINARY);
#endif
    QCoreApplication app(argc, argv);
    tvc::Outcome outcome;
    {
        const QuietStandardError quiet;
        outcome = tvc::run_tvcfont(QCoreApplication::arguments());
    }
#ifdef _WIN32
    if (!outcome.data.isEmpty())
        _setmode(_fileno(stdout), _O_BINARY);
#endif
    std::fwrite(outcome.data.constData(), 1, static_cast<std::size_t>(outcome.data.size()), stdout);
    print_lines(outcome.out, stdout);
    print_lines(outcome.err, stderr);
    return outcome.status;
}
