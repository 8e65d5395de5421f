#pragma once
// The PNG font sheet: 16 glyphs to a row, 8 rows, white on black. Exported at
// 512x256 whatever the display palette; imported from any picture Qt reads,
// brought to 128x64 by the source pixel under each target pixel's centre.

#include "formats/sheet_files.h"
#include "model/font_data.h"

#include <QImage>
#include <QString>

namespace tvc {

inline constexpr int SHEET_WIDTH = 128;
inline constexpr int SHEET_HEIGHT = 64;
inline constexpr int EXPORT_SCALE = 4;

// The 512x256 RGB picture that the export writes.
QImage font_sheet_image(const FontData& font);

// Writes any picture the same way as export_font_sheet, with the same
// messages.
SheetExport export_picture(const QString& path, const QImage& picture);

// The font a decoded picture stands for (grey by BT.601, lit above 128).
FontData font_from_sheet_image(const QImage& picture);

} // namespace tvc
