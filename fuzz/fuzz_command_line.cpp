// tvcfont's command line: the input is split at NUL bytes into arguments
// after the program name. Parsing must always give one request, and what it
// gives must hold together whatever options the parser knows. (A message
// may quote an argument with a newline in it; tvcfont's main escapes control
// characters in every line it prints.)

#include "cli/command_line.h"
#include "model/palettes.h"

#include <QString>
#include <QStringList>

#include <cstdlib>
#include <variant>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    QStringList arguments{QStringLiteral("tvcfont")};
    const char* begin = reinterpret_cast<const char*>(data);
    const char* end = begin + size;
    for (const char* p = begin; p <= end; ++p)
        if (p == end || *p == '\0') {
            arguments << QString::fromUtf8(begin, p - begin);
            begin = p + 1;
        }
    const tvc::Request request = tvc::parse_command_line(arguments);
    if (const auto* usage = std::get_if<tvc::UsageError>(&request)) {
        if (usage->message.isEmpty())
            std::abort();
    } else if (const auto* preview = std::get_if<tvc::PreviewRequest>(&request)) {
        // An empty file name is the command's affair: it is refused on reading.
        if (preview->palette_index < 0 ||
            preview->palette_index >= static_cast<int>(tvc::TVC_PALETTES.size()) ||
            preview->scroll_x < 0 || preview->scale < 1 || preview->scale > tvc::MAX_PREVIEW_SCALE)
            std::abort();
    } else if (const auto* text = std::get_if<tvc::TextRequest>(&request);
               text && text->text.isEmpty()) {
        std::abort();
    }
    return 0;
}
