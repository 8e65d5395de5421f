// The whole-text import and the scanner fed in pieces of any size must find
// the same values; the first byte picks the piece size. The same bytes read
// as UTF-16 exercise characters outside ISO 8859-1.

#include "formats/tvc/c_source_scanner.h"
#include "formats/tvc/converters.h"

#include <QBuffer>
#include <QByteArray>
#include <QString>

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const std::size_t chunk = 1 + data[0] % 17;
    QByteArray bytes(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));

    const tvc::FontData whole = tvc::convert_c_source_data(QString::fromLatin1(bytes));

    QBuffer device(&bytes);
    device.open(QIODevice::ReadOnly);
    tvc::CSourceScanner scanner;
    if (!tvc::scan_c_source(device, scanner, chunk))
        std::abort();
    if (tvc::font_from_c_source_values(scanner.values()) != whole)
        std::abort();

    const QString utf16(reinterpret_cast<const QChar*>(bytes.constData()), bytes.size() / 2);
    (void)tvc::convert_c_source_data(utf16);
    return 0;
}
