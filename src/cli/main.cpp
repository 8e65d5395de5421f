// tvcfont: converts TVC fonts between formats and renders scroller previews
// from the command line.

#include "cli/commands.h"

#include <QCoreApplication>

#include <cstdio>

#ifdef _WIN32
#include <io.h>
#include <windows.h>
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

#ifdef _WIN32
// A Windows console shows UTF-8 bytes in its own code page, garbling every
// accent; text for a console goes to it as UTF-16. A redirected stream gets
// UTF-8, as on Linux (in the C runtime's text mode, so its lines end in CRLF).
bool write_to_console(const QStringList& lines, std::FILE* stream) {
    const HANDLE handle = GetStdHandle(stream == stdout ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
    DWORD mode = 0;
    if (handle == INVALID_HANDLE_VALUE || !GetConsoleMode(handle, &mode))
        return false;
    for (QString line : lines) {
        if (!line.endsWith(QLatin1Char('\n')))
            line.append(QLatin1Char('\n'));
        line.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
        DWORD written = 0;
        WriteConsoleW(handle, line.utf16(), static_cast<DWORD>(line.size()), &written, nullptr);
    }
    return true;
}
#endif

void print_lines(const QStringList& lines, std::FILE* stream) {
#ifdef _WIN32
    if (write_to_console(lines, stream))
        return;
#endif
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
    tvc::Outcome outcome;
    {
        const QuietStandardError quiet;
        outcome = tvc::run_tvcfont(QCoreApplication::arguments());
    }
    print_lines(outcome.out, stdout);
    print_lines(outcome.err, stderr);
    return outcome.status;
}
