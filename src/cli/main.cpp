// tvcfont: converts TVC fonts between formats and renders scroller previews
// from the command line.

#include "cli/commands.h"
#include "cli/native_arguments.h"
#include "cli/standard_error_filter.h"
#include "formats/loader/file_io.h"

#include <QCoreApplication>

#include <cerrno>
#include <cstdio>
#include <cstring>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#endif

namespace {

// A failure is told in one line of its own. Qt passes libpng's warnings on
// as messages of its image I/O category, and libpng prints its errors itself
// (StandardErrorFilter); both stay out of the report, and every other
// message goes through as usual.
QtMessageHandler default_handler = nullptr;

void without_libpng_chatter(QtMsgType type, const QMessageLogContext& context,
                            const QString& message) {
    if (message.startsWith(QLatin1String("libpng ")))
        return;
    default_handler(type, context, message);
}

#ifdef _WIN32
// A Windows console shows UTF-8 bytes in its own code page, garbling every
// accent; text for a console goes to it as UTF-16. False when the stream is
// no console: a redirected stream gets UTF-8, as on Linux (in the C runtime's
// text mode, so its lines end in CRLF).
bool write_to_console(const QString& line, std::FILE* stream) {
    const HANDLE handle = GetStdHandle(stream == stdout ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
    DWORD mode = 0;
    if (handle == INVALID_HANDLE_VALUE || !GetConsoleMode(handle, &mode))
        return false;
    std::fflush(stream);
    QString text = line;
    if (!text.endsWith(QLatin1Char('\n')))
        text.append(QLatin1Char('\n'));
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    DWORD written = 0;
    return WriteConsoleW(handle, text.utf16(), static_cast<DWORD>(text.size()), &written,
                         nullptr) != 0;
}
#endif

// Prints the lines; false when the stream does not take them all (a full
// disk, a closed pipe), so that a lost --help is not reported as success.
// Error lines are one line each: a name with a newline in it, quoted by a
// message, must not split it (the help texts on stdout span lines).
bool print_lines(const QStringList& lines, std::FILE* stream, bool one_line_each) {
    for (const QString& line : lines) {
        const QString text = one_line_each ? tvc::printable_name(line) : line;
#ifdef _WIN32
        if (write_to_console(text, stream))
            continue;
#endif
        QByteArray bytes = text.toUtf8();
        if (!bytes.endsWith('\n'))
            bytes.append('\n');
        if (std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream) !=
            static_cast<std::size_t>(bytes.size()))
            return false;
    }
    return std::fflush(stream) == 0;
}

// The bytes of a font or picture written to standard output ("-").
bool write_data(const QByteArray& data, std::FILE* stream) {
    return std::fwrite(data.constData(), 1, static_cast<std::size_t>(data.size()), stream) ==
           static_cast<std::size_t>(data.size());
}

} // namespace

int main(int argc, char** argv) {
#ifdef _WIN32
    // Fonts and pictures come in through "-" byte for byte.
    _setmode(_fileno(stdin), _O_BINARY);
#endif
    tvc::report_file_size_limit_as_write_error();
    default_handler = qInstallMessageHandler(without_libpng_chatter);
    QCoreApplication app(argc, argv);

    const tvc::NativeArguments command_line =
        tvc::native_arguments(argc, argv, QCoreApplication::arguments());
    tvc::Outcome outcome;
    if (command_line.refusal)
        outcome = {tvc::EXIT_USAGE_ERROR, {}, {*command_line.refusal}, {}, {}};
    else {
        const tvc::StandardErrorFilter filter;
        outcome = tvc::run_tvcfont(command_line.arguments);
    }
#ifdef _WIN32
    if (!outcome.data.isEmpty())
        _setmode(_fileno(stdout), _O_BINARY);
#endif

    errno = 0;
    // The data must have left the buffer before anything says it was written.
    const bool data_written =
        write_data(outcome.data, stdout) && (outcome.data.isEmpty() || std::fflush(stdout) == 0);
    if (data_written)
        outcome.err << outcome.data_written;
    if (!data_written || !print_lines(outcome.out, stdout, false)) {
        const int error = errno;
        outcome.err << QStringLiteral("A kimenet nem írható: %1")
                           .arg(QString::fromLocal8Bit(std::strerror(error)));
        if (outcome.status == tvc::EXIT_OK)
            outcome.status = tvc::EXIT_FILE_ERROR;
    }
    print_lines(outcome.err, stderr, true);
    return outcome.status;
}
