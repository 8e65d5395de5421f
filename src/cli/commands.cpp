#include "cli/commands.h"

#include "cli/font_input.h"
#include "cli/font_source_text.h"
#include "cli/save_file.h"
#include "formats/font_file.h"
#include "formats/png_sheet.h"
#include "model/palettes.h"
#include "scroller/scroller_frame.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>

namespace tvc {

namespace {

Outcome failure(int status, const QString& line) {
    return {status, {}, {line}};
}

// The save status on success, the error line on failure.
struct Written {
    bool ok;
    QString message;
};

Written write_source_text(const QString& path, const FontData& font, SourceKind kind) {
    const QString reason = write_whole_file(path, font_source_text(font, kind));
    if (!reason.isEmpty())
        return {false, file_error_line(QStringLiteral("Mentési hiba"), path, reason)};
    return {
        true,
        QStringLiteral("Elmentve: %1 (%2 bájt)").arg(QFileInfo(path).fileName()).arg(FONT_BYTES)};
}

Written write_font(const QString& path, OutputFormat format, const FontData& font) {
    switch (format) {
    case OutputFormat::RawFont: {
        const FontSave saved = save_font_file(path, font);
        if (saved.ok)
            return {true, saved.status_message};
        return {false, file_error_line(QStringLiteral("Mentési hiba"), path, saved.error)};
    }
    case OutputFormat::Sheet: {
        const SheetExport exported = export_font_sheet(path, font);
        if (exported.ok)
            return {true, exported.status_message};
        return {false, file_error_line(QStringLiteral("Export hiba"), path, exported.error)};
    }
    case OutputFormat::CSource:
        return write_source_text(path, font, SourceKind::CSource);
    case OutputFormat::CHeader:
        return write_source_text(path, font, SourceKind::CHeader);
    case OutputFormat::Z80Asm:
        return write_source_text(path, font, SourceKind::Z80Asm);
    }
    return {false, QString()};
}

// Scale 6 is the editor's own 800x44 picture, whose columns are not all of
// one width; 1..5 enlarge every frame pixel to an exact square.
QImage preview_picture(const QImage& frame, int scale) {
    if (scale == SCROLL_SCALE)
        return enlarge_frame(frame);
    if (scale == 1)
        return frame;
    return frame.scaled(frame.width() * scale, frame.height() * scale, Qt::IgnoreAspectRatio,
                        Qt::FastTransformation);
}

QByteArray png_bytes(const QImage& picture) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!picture.save(&buffer, "PNG"))
        return {};
    return bytes;
}

} // namespace

Outcome run_convert(const ConvertRequest& request) {
    const FontInput input = read_font_input(request.input);
    if (!input.font)
        return failure(EXIT_FILE_ERROR, input.message);
    const Written written = write_font(request.output, request.format, *input.font);
    if (!written.ok)
        return failure(EXIT_FILE_ERROR, written.message);
    return {EXIT_OK, {input.message, written.message}, {}};
}

Outcome run_preview(const PreviewRequest& request) {
    const FontInput input = read_font_input(request.font);
    if (!input.font)
        return failure(EXIT_FILE_ERROR, input.message);
    const QImage frame = render_frame(request.text, request.scroll_x,
                                      TVC_PALETTES[request.palette_index], *input.font);
    const QByteArray png = png_bytes(preview_picture(frame, request.scale));
    const QString reason = png.isEmpty() ? QStringLiteral("a PNG kép nem készíthető el")
                                         : write_whole_file(request.output, png);
    if (!reason.isEmpty())
        return failure(EXIT_FILE_ERROR,
                       file_error_line(QStringLiteral("Export hiba"), request.output, reason));
    return {EXIT_OK,
            {input.message, QStringLiteral("PNG kép sikeresen exportálva: %1")
                                .arg(QFileInfo(request.output).fileName())},
            {}};
}

Outcome run_tvcfont(const QStringList& arguments) {
    const Request request = parse_command_line(arguments);
    if (const auto* text = std::get_if<TextRequest>(&request))
        return {EXIT_OK, {text->text}, {}};
    if (const auto* error = std::get_if<UsageError>(&request))
        return failure(EXIT_USAGE_ERROR, error->message);
    if (const auto* convert = std::get_if<ConvertRequest>(&request))
        return run_convert(*convert);
    return run_preview(std::get<PreviewRequest>(request));
}

} // namespace tvc
