#include "cli/file_kinds.h"

#include "formats/loader/disk_files.h"
#include "formats/loader/font_file.h"
#include "formats/loader/font_formats.h"

namespace tvc {

const FontFormat* output_format_for(const QString& path) {
    return format_for_output(path);
}

bool is_sheet_input(const QString& path) {
    const FontFormat* row = format_for_input(path);
    return row && row->picture;
}

namespace {

// The signatures of the picture formats the sheet reader takes. A BMP's two
// letters alone are too common, so its header must also give the file's size
// and its reserved zeros.
bool begins_as_picture(const QByteArray& head, qint64 size) {
    if (head.startsWith("\x89PNG\r\n\x1a\n") || head.startsWith("\xff\xd8\xff") ||
        head.startsWith("GIF87a") || head.startsWith("GIF89a"))
        return true;
    if (head.size() < 10 || !head.startsWith("BM"))
        return false;
    const auto byte = [&](int i) { return static_cast<quint32>(static_cast<quint8>(head[i])); };
    const quint32 stated = byte(2) | byte(3) << 8 | byte(4) << 16 | byte(5) << 24;
    return stated == size && byte(6) == 0 && byte(7) == 0 && byte(8) == 0 && byte(9) == 0;
}

} // namespace

bool is_unnamed_picture(const QString& path) {
    if (format_for_input(path))
        return false;
    const InputFile input = open_input_file(path);
    return input.file && begins_as_picture(input.file->read(16), input.file->size());
}

bool is_png_path(const QString& path) {
    return font_file_extension(path) == QLatin1String(".png");
}

QString writable_extensions_text() {
    QStringList extensions;
    for (const FontFormat& row : font_formats())
        if (row.writable())
            extensions << row.write_extensions;
    const QString last = extensions.takeLast();
    return extensions.join(QStringLiteral(", ")) + QStringLiteral(" vagy ") + last;
}

} // namespace tvc
