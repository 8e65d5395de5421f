/*
 * Turns a font or a preview frame into bytes and either saves them to a file or hands them back
 * for the standard output. Formats that are not pictures are built through font_file_content(),
 * while pictures need the table from picture_ops(); when that is null, the call ends as a failure
 * before anything is written. Either way the caller gets the result as one Written.
 */
#include "cli/font_output.h"

#include "cli/command_line.h"
#include "cli/picture_ops.h"
#include "formats/foreign/gzip_data.h"
#include "formats/loader/font_file.h"
#include "formats/loader/font_formats.h"
#include "formats/tvc/font_source_text.h"

namespace tvc {

namespace {

template <typename Report> Written written(const Report& report, const QString& path) {
    return {report.ok, report.status_naming(path), {}, false};
}

// The size in the message is read from out.to_stdout, because `content` has already been moved
// from.
Written to_stdout(QByteArray content) {
    Written out{true, {}, std::move(content), true};
    out.message =
        QStringLiteral("Kiírva a szabványos kimenetre (%1 bájt)").arg(out.to_stdout.size());
    return out;
}

Written no_pictures(const QString& path, const QString& reason) {
    return {false, QStringLiteral("Export hiba: %1: %2").arg(path, reason), {}, false};
}

} // namespace

Written write_font_output(const QString& path, const FontFormat& format, const FontData& font,
                          const QString& identifier) {
    if (!format.picture) {
        if (path == STANDARD_STREAM)
            return to_stdout(font_file_content(format, font, identifier));
        // Only a file path can supply a name, so this comes after the "-" branch, which passes an
        // empty identifier on as it is.
        const QString name = identifier.isEmpty() ? source_identifier_for(path) : identifier;
        const QByteArray plain = font_file_content(format, font, name);
        // "font.psf.gz" is what setfont and the X server read compressed.
        const QByteArray content = names_gzip_file(path) ? gzip_compress(plain) : plain;
        return written(save_font_content(path, content), path);
    }
    QString reason;
    const PictureOps* pictures = picture_ops(&reason);
    if (!pictures)
        return no_pictures(path, reason);
    if (path == STANDARD_STREAM)
        return to_stdout(pictures->sheet_png(font));
    return written(pictures->export_sheet(path, font), path);
}

Written write_preview_output(const QString& path, const PreviewPicture& preview,
                             const FontData& font) {
    QString reason;
    const PictureOps* pictures = picture_ops(&reason);
    if (!pictures)
        return no_pictures(path, reason);
    if (path == STANDARD_STREAM)
        return to_stdout(pictures->preview_png(preview, font));
    return written(pictures->export_preview(path, preview, font), path);
}

} // namespace tvc
