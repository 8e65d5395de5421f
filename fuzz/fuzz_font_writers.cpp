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
// hexadecimal number with a leading digit and a trailing h.
std::vector<std::uint8_t> asm_bytes(const QByteArray& text) {
    std::vector<std::uint8_t> bytes;
    for (const QByteArray& raw : text.split('\n')) {
        const QByteArray line = raw.left(raw.indexOf(';')).trimmed();
        if (!line.startsWith("db "))
            continue;
        for (const QByteArray& operand : line.mid(3).split(',')) {
            const QByteArray v = operand.trimmed();
            bool ok = false;
            const uint value = v.left(v.size() - 1).toUInt(&ok, 16);
            if (!v.endsWith('h') || !ok || value > 255 || v[0] < '0' || v[0] > '9')
                std::abort();
            bytes.push_back(static_cast<std::uint8_t>(value));
        }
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
