// The font sheet picture in both directions. The import decodes PNG and BMP
// itself (sheet_reading.h) and hands other formats to Qt's reader here, which
// is asked for the picture's size before decoding it, so that a header
// claiming enormous dimensions is refused before any memory is taken.

#include "formats/sheet/png_sheet.h"

#include "formats/loader/disk_files.h"
#include "formats/loader/file_io.h"
#include "formats/loader/font_file.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>

#include <algorithm>
#include <array>
#include <cstring>

namespace tvc {
namespace {

constexpr int SHEET_COLUMNS = 16; // glyphs to a row
constexpr QRgb BLACK = 0xFF000000;
constexpr QRgb WHITE = 0xFFFFFFFF;

// The bytes of the picture that Qt allocates for `size`, as Qt measures it
// for its limit: 32 bits a pixel at least, since a reader may decode into a
// wider format than the header's, and 64 for the formats that need them.
qint64 decoded_bytes(QSize size, QImage::Format format) {
    const int header_bits =
        format == QImage::Format_Invalid ? 0 : int{QImage::toPixelFormat(format).bitsPerPixel()};
    return decoded_picture_bytes(size, header_bits);
}

constexpr int LIT_ABOVE_GREY = 128;

// ITU-R BT.601 luma rounded to the nearest whole number (halves upwards).
constexpr int grey_of(QRgb c) {
    return (299 * qRed(c) + 587 * qGreen(c) + 114 * qBlue(c) + 500) / 1000;
}

// 1 for a pixel lit by its grey, else 0, worked out rather than compared:
// the import tests every pixel of the sheet.
constexpr int lit_bit(QRgb c) {
    return (grey_of(c) + 255 - LIT_ABOVE_GREY) >> 8;
}
static_assert(lit_bit(qRgb(128, 128, 128)) == 0 && lit_bit(qRgb(129, 129, 129)) == 1 &&
              lit_bit(qRgb(255, 255, 255)) == 1 && lit_bit(qRgb(0, 0, 0)) == 0);

// Qt tells the two usual failures apart but words them in English only.
QString unreadable_picture_reason(const QImageReader& reader) {
    switch (reader.error()) {
    case QImageReader::UnsupportedFormatError:
        return QStringLiteral("nem kép, vagy ismeretlen a képformátuma");
    case QImageReader::InvalidDataError:
        return damaged_picture_reason();
    default:
        return QStringLiteral("a kép nem olvasható (%1)").arg(reader.errorString());
    }
}

} // namespace

// A one-bit picture's lines hold pixels as a glyph's rows do, leftmost in
// the top bit, so the sheet is the font's bytes laid out and then coloured by
// Qt; a scaled sheet widens each pixel and repeats each line. Testing each
// pixel of the sheet on its own was most of the export's time.
QImage font_sheet_image(const FontData& font, int scale) {
    QImage bits(SHEET_WIDTH, SHEET_HEIGHT, QImage::Format_Mono);
    if (bits.isNull())
        return {};
    bits.setColorTable({BLACK, WHITE});
    for (int y = 0; y < SHEET_HEIGHT; ++y) {
        uchar* const line = bits.scanLine(y);
        const int slot_row = y / GLYPH_ROWS * SHEET_COLUMNS;
        for (int column = 0; column < SHEET_COLUMNS; ++column)
            line[column] = font[(slot_row + column) * GLYPH_BYTES + y % GLYPH_ROWS];
    }
    QImage sheet = bits.convertToFormat(QImage::Format_RGB32);
    if (scale == 1 || sheet.isNull())
        return sheet;

    QImage image(SHEET_WIDTH * scale, SHEET_HEIGHT * scale, QImage::Format_RGB32);
    if (image.isNull())
        return image;
    for (int y = 0; y < image.height(); ++y) {
        auto* const line = reinterpret_cast<QRgb*>(image.scanLine(y));
        if (y % scale != 0) {
            std::memcpy(line, image.constScanLine(y - 1),
                        static_cast<std::size_t>(image.bytesPerLine()));
            continue;
        }
        const auto* const from = reinterpret_cast<const QRgb*>(sheet.constScanLine(y / scale));
        for (int x = 0; x < SHEET_WIDTH; ++x)
            std::fill_n(line + x * scale, scale, from[x]);
    }
    return image;
}

QByteArray encode_picture(const QImage& picture, const QByteArray& format, QString* error) {
    QImage written = picture;
    written.setDotsPerMeterX(PICTURE_DOTS_PER_METER);
    written.setDotsPerMeterY(PICTURE_DOTS_PER_METER);
    QBuffer encoded;
    encoded.open(QIODevice::WriteOnly);
    QImageWriter writer(&encoded, format);
    if (!writer.write(written)) {
        if (error)
            *error = writer.errorString();
        return {};
    }
    return encoded.data();
}

SheetExport export_font_sheet(const QString& path, const FontData& font) {
    return export_picture(path, font_sheet_image(font));
}

SheetExport export_font_sheet_as(const QString& path, const FontData& font,
                                 const QByteArray& image_format) {
    return export_picture(path, font_sheet_image(font), image_format);
}

SheetExport export_picture(const QString& path, const QImage& picture,
                           const QByteArray& image_format) {
    SheetExport result;
    result.file_name = base_name(path);
    const QString failed = QStringLiteral("Export hiba");

    const QString extension = font_file_extension(path);
    const QByteArray format = image_format.isEmpty() ? extension.mid(1).toLatin1() : image_format;
    if (format.isEmpty()) {
        result.fail(failed, QStringLiteral("hiányzik a képformátumot megadó kiterjesztés"));
        return result;
    }
    if (!QImageWriter::supportedImageFormats().contains(format)) {
        result.fail(failed, QStringLiteral("nem írható képformátum: %1").arg(extension));
        return result;
    }

    // Encoded in memory first: sheets and previews are small, and the file then
    // goes through one checked write.
    QString error;
    const QByteArray encoded = encode_picture(picture, format, &error);
    if (encoded.isEmpty()) {
        result.fail(failed, QStringLiteral("a kép nem készíthető el (%1)").arg(error));
        return result;
    }
    if (const auto reason = save_whole_file(path, encoded)) {
        result.fail(failed, *reason);
        return result;
    }
    result.ok = true;
    result.status_message =
        QStringLiteral("PNG kép sikeresen exportálva: %1").arg(printable_name(result.file_name));
    return result;
}

namespace {

// The format a picture's first bytes name, for the few kinds a font sheet
// comes in; empty for any other. Told the format, Qt's reader decodes PNG and
// BMP itself and loads just the one plugin of a JPEG or GIF picture; left to
// guess, it first loads every image plugin there is, with the libraries
// behind them, to ask each whether it knows the bytes.
QByteArray format_by_signature(QIODevice& device) {
    const QByteArray head = device.peek(8);
    if (head.startsWith("\x89PNG\r\n\x1a\n"))
        return "png";
    if (head.startsWith("BM"))
        return "bmp";
    if (head.startsWith("\xff\xd8\xff"))
        return "jpeg";
    if (head.startsWith("GIF87a") || head.startsWith("GIF89a"))
        return "gif";
    return {};
}

} // namespace

namespace {

// Qt's reader over the picture `device` holds, with the import's limits.
DecodedPicture decode_by_qt(QIODevice& device, int max_decoded_mib) {
    DecodedPicture result;
    QImageReader::setAllocationLimit(max_decoded_mib);
    QImageReader reader(&device);
    const QByteArray format = format_by_signature(device);
    if (!format.isEmpty()) {
        reader.setFormat(format);
        reader.setAutoDetectImageFormat(false);
    }
    const bool readable = reader.canRead();
    const QSize size = readable ? reader.size() : QSize();
    if (size.isValid() &&
        decoded_bytes(size, reader.imageFormat()) > (qint64{max_decoded_mib} << 20)) {
        result.reason = picture_too_large_reason(size);
        return result;
    }
    // A picture whose data ends early is refused, though Qt may hand back
    // the part it decoded.
    if (!readable || !reader.read(&result.picture)) {
        result.picture = QImage();
        result.reason = unreadable_picture_reason(reader);
    } else if (result.picture.isNull()) {
        // Some readers (MNG) report success and give no picture.
        result.reason = damaged_picture_reason();
    }
    return result;
}

} // namespace

QImage image_of(const PixelPicture& picture) {
    QImage image(picture.width, picture.height, QImage::Format_ARGB32);
    if (image.isNull())
        return image;
    for (int y = 0; y < picture.height; ++y)
        std::memcpy(image.scanLine(y),
                    picture.pixels.data() + static_cast<std::size_t>(y) * picture.width,
                    static_cast<std::size_t>(picture.width) * sizeof(std::uint32_t));
    return image;
}

DecodedPicture decode_sheet_picture(QIODevice& device, int max_decoded_mib) {
    DecodedPicture result;
    const QByteArray head = device.peek(8);
    if (is_png_data(head) || is_bmp_data(head)) {
        const QByteArray bytes = device.readAll();
        const PictureDecode decoded = is_png_data(bytes) ? decode_png(bytes, max_decoded_mib)
                                                         : decode_bmp(bytes, max_decoded_mib);
        if (!decoded.left_to_qt()) {
            if (decoded.picture)
                result.picture = image_of(*decoded.picture);
            else
                result.reason = decoded.reason;
            return result;
        }
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        return decode_by_qt(buffer, max_decoded_mib);
    }
    return decode_by_qt(device, max_decoded_mib);
}

SheetPicture decode_with_qt(const QByteArray& bytes, int max_decoded_mib) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    const DecodedPicture decoded = decode_by_qt(buffer, max_decoded_mib);
    if (decoded.picture.isNull())
        return {std::nullopt, {}, decoded.reason};
    return {font_from_sheet_image(decoded.picture), decoded.picture.size(), {}};
}

SheetImport import_font_sheet(const QString& path) {
    return read_font_sheet(path, decode_with_qt);
}

namespace {

using SourceColumns = std::array<int, SHEET_WIDTH>;

// One sampled row of pixels of type `Pixel`: a copy by element, where a
// memcpy of each pixel was a call of its own.
template <typename Pixel>
void copy_samples(uchar* to, const uchar* from, const SourceColumns& source_x) {
    auto* const to_pixels = reinterpret_cast<Pixel*>(to);
    const auto* const from_pixels = reinterpret_cast<const Pixel*>(from);
    for (int x = 0; x < SHEET_WIDTH; ++x)
        to_pixels[x] = from_pixels[source_x[x]];
}

// The 128x64 source pixels under the sheet pixels' centres, in the picture's
// own format, copied pixel by pixel: converting whole rows of a picture that
// is 16 million pixels wide took seconds. The conversion of these pixels is
// then the same as that of the picture. A picture of the sheet's own size is
// its own sample.
QImage sampled_sheet(const QImage& picture) {
    const qint64 w = picture.width();
    const qint64 h = picture.height();
    if (w == SHEET_WIDTH && h == SHEET_HEIGHT)
        return picture;
    QImage sheet(SHEET_WIDTH, SHEET_HEIGHT, picture.format());
    if (sheet.isNull())
        return sheet;
    sheet.setColorTable(picture.colorTable());
    // Source column floor((x + 1/2) * W / 128), source row likewise.
    SourceColumns source_x{};
    for (int x = 0; x < SHEET_WIDTH; ++x)
        source_x[x] = static_cast<int>((2 * x + 1) * w / (2 * SHEET_WIDTH));
    const int depth = picture.depth();
    for (int y = 0; y < SHEET_HEIGHT; ++y) {
        const int source_y = static_cast<int>((2 * y + 1) * h / (2 * SHEET_HEIGHT));
        const uchar* from = picture.constScanLine(source_y);
        uchar* to = sheet.scanLine(y);
        switch (depth) {
        case 8:
            copy_samples<quint8>(to, from, source_x);
            break;
        case 16:
            copy_samples<quint16>(to, from, source_x);
            break;
        case 32:
            copy_samples<quint32>(to, from, source_x);
            break;
        case 64:
            copy_samples<quint64>(to, from, source_x);
            break;
        default:
            if (depth >= 8) {
                const int bytes = depth / 8;
                for (int x = 0; x < SHEET_WIDTH; ++x)
                    std::memcpy(to + x * bytes, from + qint64{source_x[x]} * bytes, bytes);
            } else {
                for (int x = 0; x < SHEET_WIDTH; ++x)
                    sheet.setPixel(x, y, picture.pixelIndex(source_x[x], source_y));
            }
        }
    }
    return sheet;
}

} // namespace

FontData font_from_sheet_image(const QImage& picture) {
    FontData font{};
    if (picture.isNull())
        return font;
    // Alpha is ignored: a pixel keeps its colour however transparent it is,
    // which the unpremultiplied format preserves.
    const QImage sheet = sampled_sheet(picture).convertToFormat(QImage::Format_ARGB32);
    if (sheet.isNull())
        return font;
    for (int y = 0; y < SHEET_HEIGHT; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(sheet.constScanLine(y));
        const int slot_row = y / GLYPH_ROWS * SHEET_COLUMNS;
        for (int column = 0; column < SHEET_COLUMNS; ++column) {
            int bits = 0;
            for (int c = 0; c < GLYPH_COLUMNS; ++c)
                bits = (bits << 1) | lit_bit(line[column * GLYPH_COLUMNS + c]);
            font[(slot_row + column) * GLYPH_BYTES + y % GLYPH_ROWS] =
                static_cast<std::uint8_t>(bits);
        }
    }
    return font;
}

} // namespace tvc
