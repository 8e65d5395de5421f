/*
 * Turns a picture of a glyph sheet into a font, starting from a file or from bytes in memory. The
 * file reader checks the size and reads the whole file, the bytes choose the decoder, and the
 * decoded pixels are sampled onto the fixed sheet grid. A failure comes back as a reason beside an
 * empty font, and only the file reader turns it into an import status. No state is kept between
 * calls.
 */
#include "formats/sheet/sheet_reading.h"

#include "formats/loader/disk_files.h"
#include "formats/loader/file_io.h"
#include "formats/loader/font_file.h"

#include <QFile>

#include <array>

namespace tvc {
namespace {

constexpr int SHEET_COLUMNS = 16; // glyphs to a row
constexpr int SHEET_PIXEL_WIDTH = SHEET_COLUMNS * GLYPH_COLUMNS;
constexpr int SHEET_PIXEL_HEIGHT = GLYPH_COUNT / SHEET_COLUMNS * GLYPH_ROWS;
constexpr int LIT_ABOVE_GREY = 128;

// ITU-R BT.601 luma rounded to the nearest whole number (halves upwards).
constexpr int grey_of(std::uint32_t c) {
    const int r = static_cast<int>((c >> 16) & 0xFF);
    const int g = static_cast<int>((c >> 8) & 0xFF);
    const int b = static_cast<int>(c & 0xFF);
    // The weights add up to 1000, so the result stays within 0..255. Pure green gives (149685 +
    // 500) / 1000 = 150 and is lit, pure red gives 76 and is not.
    return (299 * r + 587 * g + 114 * b + 500) / 1000;
}

} // namespace

FontData font_from_sheet_pixels(const PixelPicture& picture) {
    FontData font{};
    if (picture.width <= 0 || picture.height <= 0)
        return font;
    // 64-bit, since the products below reach 255 times the width, too much for an int with a very
    // wide picture.
    const qint64 w = picture.width;
    const qint64 h = picture.height;
    // Source column floor((x + 1/2) * W / 128), source row likewise.
    std::array<int, SHEET_PIXEL_WIDTH> source_x{};
    // The largest index is 255 * w / 256, always below w. A picture 64 wide gives columns 0, 0, 1,
    // 1 and so on, one 256 wide gives 1, 3, 5 up to 255.
    for (int x = 0; x < SHEET_PIXEL_WIDTH; ++x)
        source_x[x] = static_cast<int>((2 * x + 1) * w / (2 * SHEET_PIXEL_WIDTH));
    for (int y = 0; y < SHEET_PIXEL_HEIGHT; ++y) {
        const int source_y = static_cast<int>((2 * y + 1) * h / (2 * SHEET_PIXEL_HEIGHT));
        // First slot of this row of glyphs: dividing before multiplying drops the line within the
        // glyph.
        const int slot_row = y / GLYPH_ROWS * SHEET_COLUMNS;
        for (int x = 0; x < SHEET_PIXEL_WIDTH; ++x)
            if (grey_of(picture.pixel(source_x[x], source_y)) > LIT_ABOVE_GREY)
                set_font_pixel(font, slot_row + x / GLYPH_COLUMNS, x % GLYPH_COLUMNS,
                               y % GLYPH_ROWS, true);
    }
    return font;
}

SheetPicture sheet_from_picture_bytes(const QByteArray& bytes, OtherPictureDecoder others,
                                      int max_decoded_mib) {
    PictureDecode decoded;
    if (is_png_data(bytes))
        decoded = decode_png(bytes, max_decoded_mib);
    else if (is_bmp_data(bytes))
        decoded = decode_bmp(bytes, max_decoded_mib);
    // Asked before the missing picture is, so that a format left to others reaches their decoder
    // instead of failing here.
    if (decoded.left_to_qt()) {
        if (others)
            return others(bytes, max_decoded_mib);
        return {std::nullopt, {}, QStringLiteral("nem kép, vagy ismeretlen a képformátuma")};
    }
    if (!decoded.picture)
        return {std::nullopt, {}, decoded.reason};
    return {font_from_sheet_pixels(*decoded.picture),
            QSize(decoded.picture->width, decoded.picture->height),
            {}};
}

SheetImport read_font_sheet(const QString& path, OtherPictureDecoder others) {
    SheetImport result;
    result.file_name = base_name(path);
    const QString failed = QStringLiteral("Import hiba");

    const InputFile input = open_input_file(path);
    if (!input.file) {
        result.fail(failed, input.reason);
        return result;
    }
    QFile& file = *input.file;
    if (file.size() > MAX_PICTURE_FILE_BYTES) {
        result.fail(failed, QStringLiteral("a képfájl túl nagy (%1 bájt, legfeljebb %2)")
                                .arg(file.size())
                                .arg(MAX_PICTURE_FILE_BYTES));
        return result;
    }
    // Asking for one byte past the reported size lets a file that was exactly at the limit and has
    // grown show up as too large below.
    const QByteArray bytes = file.read(file.size() + 1);
    if (bytes.size() > MAX_PICTURE_FILE_BYTES) { // it grew since
        result.fail(failed, QStringLiteral("a képfájl túl nagy (%1 bájt, legfeljebb %2)")
                                .arg(bytes.size())
                                .arg(MAX_PICTURE_FILE_BYTES));
        return result;
    }
    // Checked before decoding, so that a read cut short is reported as a read error and not as a
    // bad picture.
    if (file.error() != QFileDevice::NoError) {
        result.fail(failed, read_failed_reason(file.errorString()));
        return result;
    }
    const SheetPicture sheet = sheet_from_picture_bytes(bytes, others);
    if (!sheet.font) {
        result.fail(failed, sheet.reason);
        return result;
    }
    result.font = sheet.font;
    result.picture_size = sheet.size;
    result.status_message =
        QStringLiteral("PNG kép sikeresen importálva: %1").arg(printable_name(result.file_name));
    return result;
}

} // namespace tvc
