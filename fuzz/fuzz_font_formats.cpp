// Every reader and content test in the table of font formats on any content:
// no crash, no hang, and always either a font or a reason for refusing it.
// Where a row also writes, what it writes of a font it read reads back to the
// same font.

#include "formats/loader/font_formats.h"

#include <algorithm>
#include <cstdlib>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    const auto head = bytes.first(std::min(size, tvc::CONTENT_TEST_BYTES));
    for (const tvc::FontFormat& row : tvc::font_formats()) {
        if (row.detect)
            (void)row.detect(head);
        if (row.reading == tvc::FontReading::Prefix)
            (void)row.convert(bytes.first(std::min(size, row.prefix_bytes)), size, {});
        if (row.reading != tvc::FontReading::Foreign)
            continue;
        const tvc::FontImport import = row.read(bytes, {});
        if (!import.font) {
            if (import.refusal.isEmpty())
                std::abort();
            continue;
        }
        if (!row.write)
            continue;
        const QByteArray written = row.write(*import.font);
        const tvc::FontImport back =
            row.read({reinterpret_cast<const std::uint8_t*>(written.constData()),
                      static_cast<std::size_t>(written.size())},
                     {});
        if (!back.font || *back.font != *import.font)
            std::abort();
    }
    return 0;
}
