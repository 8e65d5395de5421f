// The byte and text writers of the font (.fnt, .c, .h, .asm) on any font: what
// they write reads back to the same font by the route the loader takes for
// that kind (the C forms through the C source scanner), and the assembler form
// holds the 1024 bytes in order. The .png sheet, some twenty times slower to
// write and read, has a target of its own (fuzz_font_sheet_png).

#include "formats/tvc/c_source_scanner.h"
#include "formats/tvc/converters.h"
#include "formats/tvc/font_source_text.h"

#include <QBuffer>
#include <QByteArray>

#include <cstdlib>
#include <cstring>
#include <span>
#include <vector>

namespace {

tvc::FontData read_back_c(QByteArray text) {
    QBuffer device(&text);
    device.open(QIODevice::ReadOnly);
    tvc::CSourceScanner scanner;
    if (!tvc::scan_c_source(device, scanner, 4096))
        std::abort();
    return tvc::font_from_c_source_values(scanner.values());
}

// The values of the `db` lines, in order: each operand up to a comment is a
// hexadecimal number with a leading digit and a trailing h. Parsed in place,
// without a string for each line, to keep the rate up.
std::vector<std::uint8_t> asm_bytes(const QByteArray& text) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(tvc::FONT_BYTES);
    const char* p = text.constData();
    const char* const end = p + text.size();
    while (p < end) {
        const char* line_end = static_cast<const char*>(std::memchr(p, '\n', end - p));
        if (!line_end)
            line_end = end;
        const char* comment = static_cast<const char*>(std::memchr(p, ';', line_end - p));
        const char* stop = comment ? comment : line_end;
        while (p < stop && *p == ' ')
            ++p;
        if (stop - p > 3 && std::memcmp(p, "db ", 3) == 0) {
            for (p += 3; p < stop;) {
                while (p < stop && *p == ' ')
                    ++p;
                const char* operand = p;
                while (p < stop && *p != ',' && *p != ' ')
                    ++p;
                if (p - operand < 2 || p[-1] != 'h' || *operand < '0' || *operand > '9')
                    std::abort();
                unsigned value = 0;
                for (const char* d = operand; d < p - 1; ++d) {
                    const char c = *d;
                    const int digit = c >= '0' && c <= '9'   ? c - '0'
                                      : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                      : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                                             : -1;
                    if (digit < 0 || (value = value * 16 + static_cast<unsigned>(digit)) > 255)
                        std::abort();
                }
                bytes.push_back(static_cast<std::uint8_t>(value));
                while (p < stop && *p == ' ')
                    ++p;
                if (p < stop && *p == ',')
                    ++p;
            }
        }
        p = line_end + 1;
    }
    return bytes;
}

} // namespace

// The first byte picks the writer (taking all of them at every input would
// cut the rate by their number); the rest is the font.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const tvc::FontData font = tvc::font_from_bytes(std::span(data + 1, size - 1));
    switch (data[0] % 4) {
    case 0: // .fnt: the bytes themselves, read back raw
        if (tvc::font_from_bytes(font) != font)
            std::abort();
        break;
    case 1:
        if (read_back_c(tvc::font_source_text(font, tvc::SourceKind::CSource)) != font)
            std::abort();
        break;
    case 2:
        if (read_back_c(tvc::font_source_text(font, tvc::SourceKind::CHeader)) != font)
            std::abort();
        break;
    default: {
        const std::vector<std::uint8_t> db =
            asm_bytes(tvc::font_source_text(font, tvc::SourceKind::Z80Asm));
        if (db.size() != font.size() || !std::equal(db.begin(), db.end(), font.begin()))
            std::abort();
    }
    }
    return 0;
}
