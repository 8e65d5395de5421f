#include "cli/font_output.h"

#include "cli/command_line.h"
#include "formats/font_file.h"
#include "formats/font_formats.h"
#include "formats/png_sheet.h"

#include <QBuffer>

namespace tvc {

namespace {

template <typename Report> Written written(const Report& report, const QString& path) {
    return {report.ok, report.status_naming(path), {}, false};
}

Written to_stdout(QByteArray content) {
    Written out{true, {}, std::move(content), true};
    out.message =
        QStringLiteral("Kiírva a szabványos kimenetre (%1 bájt)").arg(out.to_stdout.size());
    return out;
}

QByteArray png_bytes(const QImage& picture) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

} // namespace

Written write_font_output(const QString& path, const FontFormat& format, const FontData& font) {
    if (path == STANDARD_STREAM)
        return to_stdout(format.picture ? png_bytes(font_sheet_image(font)) : format.write(font));
    if (format.picture)
        return written(export_font_sheet(path, font), path);
    return written(save_font_content(path, format.write(font)), path);
}

Written write_picture_output(const QString& path, const QImage& picture) {
    if (path == STANDARD_STREAM)
        return to_stdout(png_bytes(picture));
    return written(export_picture(path, picture), path);
}

} // namespace tvc
