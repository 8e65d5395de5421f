#include "cli/font_input.h"

#include "cli/file_kinds.h"
#include "cli/picture_ops.h"
#include "formats/loader/font_file.h"
#include "formats/loader/font_formats.h"
#include "formats/machines/machine_font.h"
#include "formats/sheet/sheet_reading.h"

#include <QBuffer>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace tvc {

namespace {

// The whole standard input, or the reason it cannot be had.
struct StandardInput {
    QByteArray bytes;
    QString failure;
};

// Read with the C library rather than a QFile over stdin: on Windows a pipe's
// end comes as a broken-pipe error, which QFile reports as a failed read.
StandardInput read_standard_input() {
    StandardInput input;
    char buffer[1 << 16];
    for (;;) {
        const std::size_t n = std::fread(buffer, 1, sizeof buffer, stdin);
        input.bytes.append(buffer, static_cast<qsizetype>(n));
        if (input.bytes.size() > STANDARD_INPUT_MAX_BYTES)
            return {{},
                    QStringLiteral("a szabványos bemenet túl hosszú (több mint %1 bájt)")
                        .arg(STANDARD_INPUT_MAX_BYTES)};
        if (n < sizeof buffer) {
            if (std::ferror(stdin))
                return {{}, read_failed_reason(QString::fromLocal8Bit(std::strerror(errno)))};
            break;
        }
    }
    return input;
}

FontInput failed(const QString& prefix, const QString& path, const QString& reason) {
    FontInput input;
    input.message = QStringLiteral("%1: %2: %3").arg(prefix, path, reason);
    return input;
}

// A sheet has 16x8 glyphs: twice as wide as high, and whole pixels to a
// glyph column. Any picture reads, but one of another shape is most likely
// not a font sheet.
std::optional<QString> sheet_shape_warning(const QSize& size) {
    if (!size.isValid() || (size.width() == 2 * size.height() && size.width() % 16 == 0))
        return std::nullopt;
    return QStringLiteral("a kép %1x%2 képpontos, nem 16x8 karakteres betűkészlet-kép "
                          "(ahhoz kétszer olyan széles, mint magas, és a szélessége 16 "
                          "többszöröse)")
        .arg(size.width())
        .arg(size.height());
}

// A picture in a format tvcfont does not decode itself goes to Qt's reader
// in the picture module, opened only then.
SheetPicture decode_by_module(const QByteArray& bytes, int max_decoded_mib) {
    QString no_pictures;
    const PictureOps* pictures = picture_ops(&no_pictures);
    if (!pictures)
        return {std::nullopt, {}, no_pictures};
    return pictures->decode_other_picture(bytes, max_decoded_mib);
}

FontInput sheet_input(const SheetImport& sheet, const QString& shown) {
    FontInput input;
    input.font = sheet.font;
    if (!sheet.font) {
        input.message = sheet.status_naming(shown);
        return input;
    }
    input.message = QStringLiteral("PNG kép sikeresen importálva: %1").arg(base_name(shown));
    input.format = format_named(QStringLiteral("png"));
    input.format_label = font_file_extension(shown).toUpper();
    input.glyph_width = GLYPH_COLUMNS;
    input.glyph_height = GLYPH_ROWS;
    input.glyph_count = GLYPH_COUNT;
    if (const auto warning = sheet_shape_warning(sheet.picture_size))
        input.warnings << *warning;
    return input;
}

FontInput read_sheet(const QString& path) {
    return sheet_input(read_font_sheet(path, decode_by_module), path);
}

FontInput from_load(FontLoad load, const QString& path) {
    FontInput input{std::move(load), {}};
    input.message = input.status_naming(path);
    return input;
}

FontInput read_standard_input_font(const FontSource& source, const FontReadOptions& options) {
    const FontFormat* format = source.format;
    const QString path = STANDARD_STREAM;
    StandardInput in = read_standard_input();
    if (!in.failure.isEmpty())
        return failed(QStringLiteral("Hiba betöltéskor"), path, in.failure);
    if (format && format->picture) {
        const SheetPicture picture = sheet_from_picture_bytes(in.bytes, decode_by_module);
        SheetImport sheet;
        sheet.file_name = path;
        if (picture.font) {
            sheet.font = picture.font;
            sheet.picture_size = picture.size;
        } else {
            sheet.fail(QStringLiteral("Import hiba"), picture.reason);
        }
        return sheet_input(sheet, path);
    }
    QBuffer buffer(&in.bytes);
    buffer.open(QIODevice::ReadOnly);
    FontInput input = from_load(source.layout ? load_machine_device(buffer, path, *source.layout)
                                              : load_font_device(buffer, path, format, options),
                                path);
    if (input.font) {
        // Nothing names the format of a stream but the row that read it.
        if (!source.layout)
            input.format_label = input.format->title;
        input.message = loaded_status_text(input, QStringLiteral("szabványos bemenet"));
    }
    return input;
}

} // namespace

FontInput read_font_input(const FontSource& source) {
    const FontReadOptions options{source.code_page};
    if (source.path == STANDARD_STREAM)
        return read_standard_input_font(source, options);
    if (source.layout)
        return from_load(load_machine_font(source.path, *source.layout), source.path);
    if (source.format ? source.format->picture
                      : is_sheet_input(source.path) || is_unnamed_picture(source.path))
        return read_sheet(source.path);
    return from_load(source.format ? load_font_file(source.path, *source.format, options)
                                   : load_font_file(source.path, options),
                     source.path);
}

} // namespace tvc
