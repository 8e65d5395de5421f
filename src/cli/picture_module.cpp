// The picture code of tvcfont (Qt Gui): the font sheet written, read from
// the formats only Qt's reader decodes, and the scroller preview, reached
// through the table that tvcfont_picture_ops() hands out.

#include "cli/picture_ops.h"

#include "formats/sheet/png_sheet.h"
#include "model/palettes.h"
#include "scroller/scroller_frame.h"

#include <QImage>

namespace tvc {
namespace {

QByteArray png_bytes(const QImage& picture) {
    return encode_picture(picture, "png");
}

QByteArray sheet_png(const FontData& font) {
    return png_bytes(font_sheet_image(font));
}

// Scale 6 is the editor's own 800x44 picture, whose columns are not all of
// one width; 1..5 enlarge every frame pixel to an exact square.
QImage preview_image(const PreviewPicture& preview, const FontData& font) {
    const QImage frame =
        render_frame(preview.text, preview.scroll_x,
                     TVC_PALETTES[static_cast<std::size_t>(preview.palette_index)], font);
    if (preview.scale == SCROLL_SCALE)
        return enlarge_frame(frame);
    if (preview.scale == 1)
        return frame;
    return frame.scaled(frame.width() * preview.scale, frame.height() * preview.scale,
                        Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

SheetExport export_preview(const QString& path, const PreviewPicture& preview,
                           const FontData& font) {
    return export_picture(path, preview_image(preview, font));
}

QByteArray preview_png(const PreviewPicture& preview, const FontData& font) {
    return png_bytes(preview_image(preview, font));
}

constexpr PictureOps OPS{decode_with_qt, export_font_sheet, sheet_png, export_preview, preview_png};

} // namespace
} // namespace tvc

extern "C" Q_DECL_EXPORT const tvc::PictureOps* tvcfont_picture_ops() {
    return &tvc::OPS;
}
