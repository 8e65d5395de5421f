#include "cli/native_arguments.h"

#ifdef _WIN32
#include "formats/loader/windows_paths.h"
#endif

#include <QByteArray>
#include <QFile>

namespace tvc {

#ifndef _WIN32
namespace {

// The bytes of an argument with every byte outside printable ASCII written
// as \xNN, so that the message shows exactly what arrived.
QString escaped_bytes(const QByteArray& bytes) {
    QString out;
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b >= 0x20 && b < 0x7F && b != '\\')
            out += QLatin1Char(c);
        else
            out += QStringLiteral("\\x%1").arg(b, 2, 16, QLatin1Char('0'));
    }
    return out;
}

} // namespace
#endif

NativeArguments native_arguments(int argc, const char* const* argv, const QStringList& fallback) {
    NativeArguments result;
#ifdef _WIN32
    (void)argc;
    (void)argv;
    // "\\?\C:\..." and UNC paths in the program's own form.
    for (const QString& argument : fallback)
        result.arguments << path_from_windows_form(argument);
#else
    (void)fallback;
    for (int i = 0; i < argc; ++i) {
        const QByteArray bytes(argv[i]);
        const QString text = QFile::decodeName(bytes);
        if (QFile::encodeName(text) != bytes && !result.refusal)
            result.refusal = QStringLiteral("A(z) %1. argumentum nem érvényes UTF-8 szöveg, "
                                            "így ez a név nem használható: %2")
                                 .arg(i)
                                 .arg(escaped_bytes(bytes));
        result.arguments << text;
    }
#endif
    return result;
}

} // namespace tvc
