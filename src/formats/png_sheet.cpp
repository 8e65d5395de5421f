// The font sheet picture in both directions. The import samples the source
// pixel under each sheet pixel's centre itself, since QImage::scaled picks a
// different one, and reads the picture's size before decoding it, so that a
// header claiming enormous dimensions is refused before any memory is taken.

#include "formats/png_sheet.h"

#include "formats/file_io.h"
#include "formats/font_file.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>

#include <array>

namespace tvc {
namespace {

constexpr int SHEET_COLUMNS = 16; // glyphs to a row
constexpr QRgb BLACK = 0xFF000000;
constexpr QRgb WHITE = 0xFFFFFFFF;

// Far beyond any font sheet; the decoded picture of this size takes 256 MiB,
// Qt's own allocation limit.
constexpr qint64 MAX_IMPORT_PIXELS = qint64{1} << 26;

constexpr int LIT_ABOVE_GREY = 128;

// ITU-R BT.601 luma rounded to the nearest whole number (halves upwards).
constexpr int grey_of(QRgb c) {
    return (299 * qRed(c) + 587 * qGreen(c) + 114 * qBlue(c) + 500) / 1000;
}

} // namespace

QImage font_sheet_image(const FontData& font) {
    QImage image(SHEET_WIDTH * EXPORT_SCALE, SHEET_HEIGHT * EXPORT_SCALE, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        const int sheet_y = y / EXPORT_SCALE;
        const int slot_row = sheet_y / GLYPH_ROWS * SHEET_COLUMNS;
        for (int x = 0; x < image.width(); ++x) {
            const int sheet_x = x / EXPORT_SCALE;
            const int slot = slot_row + sheet_x / GLYPH_COLUMNS;
            line[x] = font_pixel(font, slot, sheet_x % GLYPH_COLUMNS, sheet_y % GLYPH_ROWS) ? WHITE
                                                                                            : BLACK;
        }
    }
    return image;
}

SheetExport export_font_sheet(const QString& path, const FontData& font) {
    SheetExport result;
    result.file_name = base_name(path);
    auto failed = [&result](const QString& error) {
        result.error = error;
        result.status_message = QStringLiteral("Export hiba: %1").arg(error);
        return result;
    };

    const QString extension = font_file_extension(path);
    const QByteArray format = extension.mid(1).toLatin1();
    if (format.isEmpty())
        return failed(QStringLiteral("A fájlnévből hiányzik a képformátum kiterjesztése (%1)")
                          .arg(result.file_name));
    if (!QImageWriter::supportedImageFormats().contains(format))
        return failed(QStringLiteral("Ismeretlen vagy nem írható képformátum: %1").arg(extension));

    // Encoded in memory first: the sheet is small, and the whole file then
    // goes through one checked write.
    QBuffer encoded;
    encoded.open(QIODevice::WriteOnly);
    QImageWriter writer(&encoded, format);
    if (!writer.write(font_sheet_image(font)))
        return failed(QStringLiteral("A kép nem készíthető el (%1): %2")
                          .arg(result.file_name, writer.errorString()));
    if (const auto error = save_whole_file(path, encoded.data()))
        return failed(*error);

    result.ok = true;
    result.status_message =
        QStringLiteral("PNG kép sikeresen exportálva: %1").arg(result.file_name);
    return result;
}

SheetImport import_font_sheet(const QString& path) {
    SheetImport result;
    result.file_name = base_name(path);
    auto failed = [&result](const QString& error) {
        result.error = error;
        result.status_message = QStringLiteral("Import hiba: %1").arg(error);
        return result;
    };

    if (const auto reason = unreadable_file_reason(path))
        return failed(*reason);
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    if (!reader.canRead())
        return failed(QStringLiteral("Nem olvasható kép (%1): %2")
                          .arg(result.file_name, reader.errorString()));
    const QSize size = reader.size();
    if (size.isValid() && qint64{size.width()} * size.height() > MAX_IMPORT_PIXELS)
        return failed(
            QStringLiteral("A kép túl nagy (%1×%2 képpont)").arg(size.width()).arg(size.height()));
    QImage picture;
    if (!reader.read(&picture))
        return failed(QStringLiteral("Nem olvasható kép (%1): %2")
                          .arg(result.file_name, reader.errorString()));

    result.font = font_from_sheet_image(picture);
    result.status_message =
        QStringLiteral("PNG kép sikeresen importálva: %1").arg(result.file_name);
    return result;
}

FontData font_from_sheet_image(const QImage& picture) {
    FontData font{};
    if (picture.isNull())
        return font;
    // Alpha is ignored: a pixel keeps its colour however transparent it is, so
    // only formats that store the colour unmultiplied are read directly.
    const QImage image =
        picture.format() == QImage::Format_RGB32 || picture.format() == QImage::Format_ARGB32
            ? picture
            : picture.convertToFormat(QImage::Format_ARGB32);
    if (image.isNull())
        return font;
    const qint64 w = image.width();
    const qint64 h = image.height();

    // Source column floor((x + 1/2) * W / 128), source row likewise.
    std::array<int, SHEET_WIDTH> source_x{};
    for (int x = 0; x < SHEET_WIDTH; ++x)
        source_x[x] = static_cast<int>((2 * x + 1) * w / (2 * SHEET_WIDTH));

    for (int y = 0; y < SHEET_HEIGHT; ++y) {
        const int source_y = static_cast<int>((2 * y + 1) * h / (2 * SHEET_HEIGHT));
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(source_y));
        const int slot_row = y / GLYPH_ROWS * SHEET_COLUMNS;
        for (int x = 0; x < SHEET_WIDTH; ++x)
            if (grey_of(line[source_x[x]]) > LIT_ABOVE_GREY)
                set_font_pixel(font, slot_row + x / GLYPH_COLUMNS, x % GLYPH_COLUMNS,
                               y % GLYPH_ROWS, true);
    }
    return font;
}

} // namespace tvc
