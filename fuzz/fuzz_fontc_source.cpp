// The shipped fonts' source parser on any text: it must not crash, every
// error names a line of the text, and a source it accepts is written and
// parsed again to the same name and bytes.

#include "font_source.h"

#include <QString>

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const tvc::FontSource source = tvc::parse_font_source(text);
    const auto lines = text.count(QLatin1Char('\n')) + 1;
    for (const tvc::SourceError& e : source.errors)
        if (e.line < 1 || e.line > lines + 1 || e.message.isEmpty())
            std::abort();
    if (!source.ok())
        return 0;
    const tvc::FontSource again =
        tvc::parse_font_source(tvc::write_font_source(source.font, source.name));
    if (!again.ok() || again.font != source.font || again.name != source.name)
        std::abort();
    return 0;
}
