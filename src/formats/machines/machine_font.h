#pragma once
// Reading a dump of another machine's character ROM by a layout: the glyphs
// become characters by the layout's table and are placed like any font's.

#include "formats/loader/font_file.h"
#include "formats/loader/font_import.h"
#include "formats/machines/machine_layouts.h"

#include <QIODevice>
#include <QString>

#include <cstdint>
#include <span>

namespace tvc {

// The font of the layout's glyphs, `glyph_bytes` being the file from the
// layout's offset on (at least its glyph_bytes(); more is not read).
FontImport place_machine_glyphs(std::span<const std::uint8_t> glyph_bytes,
                                const MachineLayout& layout);

// Why a file of `file_size` bytes cannot hold the layout's glyphs; empty when
// it can.
QString machine_layout_misfit(const MachineLayout& layout, std::uint64_t file_size);

// Loads the file by the layout: its name and size checked, the glyphs read
// from the offset, the status as the loader gives it with the layout's title
// as the format. A file of another size than the machine's dump is read all
// the same, with a warning.
FontLoad load_machine_font(const QString& path, const MachineLayout& layout);
FontLoad load_machine_device(QIODevice& device, const QString& name, const MachineLayout& layout);

} // namespace tvc
