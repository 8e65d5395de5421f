#pragma once
// The five display palettes. A glyph has one bit per pixel; colour lives only
// in the views, which look the palette up by name every time they draw.

#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace tvc {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

struct Palette {
    const char* name;           // UTF-8, also the text of the drop-down entry
    std::array<Rgb, 4> colours; // 0 background, 1..3 inks
};

// Which of a palette's colours each view draws with: the scroller's
// background and the ink its text starts in, the lit pixels of the
// character-table thumbnails and those of the pixel grid.
inline constexpr std::size_t SCROLLER_BACKGROUND = 0;
inline constexpr std::size_t SCROLLER_START_INK = 1;
inline constexpr std::size_t THUMBNAIL_INK = 2;
inline constexpr std::size_t PIXEL_GRID_INK = 3;

// The palettes in the order of the drop-down list; the first is the default.
extern const std::span<const Palette> TVC_PALETTES;

// The palette whose name is `palette_name`; the first one for an unknown name.
const Palette& palette_named(const QString& palette_name);

QString palette_display_name(const Palette& p);

// "#rrggbb" in lower case, the form handed to the widgets.
QString colour_hex(Rgb c);

} // namespace tvc
