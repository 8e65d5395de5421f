#pragma once
// The command line as the system gave it. On Unix an argument is a string of
// bytes, and Qt decodes it as UTF-8, turning a byte that is no UTF-8 into
// U+FFFD: a file named out\xff.fnt would be written as out\uFFFD.fnt. Every
// argument is therefore decoded and encoded again, and a command line that
// does not come back byte for byte is refused, naming the argument.

#include <QString>
#include <QStringList>

#include <optional>

namespace tvc {

struct NativeArguments {
    QStringList arguments;          // program first, as parse_command_line takes them
    std::optional<QString> refusal; // the one-line message when an argument is lost
};

// `fallback` is what QCoreApplication::arguments() gives; it serves where the
// system hands over text rather than bytes (Windows).
NativeArguments native_arguments(int argc, const char* const* argv, const QStringList& fallback);

} // namespace tvc
