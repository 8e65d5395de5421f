#include "cli/commands.h"

#include "cli/font_input.h"
#include "formats/font_file.h"
#include "formats/font_formats.h"
#include "formats/font_source_text.h"
#include "formats/png_sheet.h"
#include "model/palettes.h"
#include "scroller/scroller_frame.h"

#include <QImage>

namespace tvc {

namespace {

Outcome failure(const QString& line) {
    return {EXIT_FILE_ERROR, {}, {line}};
}

// The save status on success, the error line naming the path on failure.
struct Written {
    bool ok;
    QString message;
};

template <typename Report> Written written(const Report& report, const QString& path) {
    return {report.ok, report.status_naming(path)};
}

Written write_font(const QString& path, const FontFormat& format, const FontData& font) {
    if (format.picture)
        return written(export_font_sheet(path, font), path);
    return written(save_font_content(path, format.write(font)), path);
}

// Both commands read one font and write one file, and print what each step
// reported; the first failure ends the run before anything is written.
template <typename Write> Outcome read_then_write(const QString& input_path, Write write) {
    const FontInput input = read_font_input(input_path);
    if (!input.font)
        return failure(input.message);
    const Written output = write(*input.font);
    if (!output.ok)
        return failure(output.message);
    return {EXIT_OK, {input.message, output.message}, {}};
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

} // namespace

Outcome run_convert(const ConvertRequest& request) {
    return read_then_write(request.input, [&](const FontData& font) {
        return write_font(request.output, *request.format, font);
    });
}

Outcome run_preview(const PreviewRequest& request) {
    return read_then_write(request.font, [&](const FontData& font) {
        const QImage frame =
            render_frame(request.text, request.scroll_x, TVC_PALETTES[request.palette_index], font);
        return written(export_picture(request.output, preview_picture(frame, request.scale)),
                       request.output);
    });
}

Outcome run_tvcfont(const QStringList& arguments) {
    const Request request = parse_command_line(arguments);
    if (const auto* text = std::get_if<TextRequest>(&request))
        return {EXIT_OK, {text->text}, {}};
    if (const auto* error = std::get_if<UsageError>(&request))
        return {EXIT_USAGE_ERROR, {}, {error->message}};
    if (const auto* convert = std::get_if<ConvertRequest>(&request))
        return run_convert(*convert);
    return run_preview(std::get<PreviewRequest>(request));
}

} // namespace tvc
