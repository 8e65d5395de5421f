#pragma once
// What a reader of a foreign font format (PSF, BDF, PCF, Windows FON, yaff)
// gives back: the font placed into the TVC slots, or why the file cannot be
// used, and which TVC characters the font did not have. Readers never throw
// and never crash: any input gives either a font or a refusal. The loader
// hands this value on whole, inside its FontLoad.

#include "formats/placement/code_page_choice.h"
#include "model/font_data.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace tvc {

struct FontImport {
    std::optional<FontData> font; // set when the file gave a usable font
    QString refusal;              // otherwise why not: Hungarian, lower case, no file name
    QStringList missing;          // display characters of the slots the font did not have
    QStringList stand_ins;        // slots filled from a close relative, e.g. "▲ ← ↑"
    QStringList warnings;         // anything else the user should know
    // What the file itself held, as tvcfont info shows it: the glyph cell in
    // pixels and the number of glyphs; 0 where the reader does not say.
    int glyph_width = 0;
    int glyph_height = 0;
    int glyph_count = 0;
    // The code page the glyphs' codes were placed by, and how it was chosen.
    CodePageChoice code_page;
};

struct CodePageTable;

// What the user asked of a load beyond the file itself.
struct FontReadOptions {
    // tvcfont --codepage: the glyphs' codes are of this page, whatever the
    // file says; null: as the file says, or as the shapes show.
    const CodePageTable* code_page = nullptr;
};

// A reader takes the whole file (at most FOREIGN_FONT_MAX_BYTES of it).
using FontReader = FontImport (*)(std::span<const std::uint8_t> bytes,
                                  const FontReadOptions& options);
// A writer gives the whole content of the file for a font.
using FontWriter = QByteArray (*)(const FontData& font);
// A content test looks at the first CONTENT_TEST_BYTES of a file (fewer when
// the file is shorter) and says whether it is of its format.
using ContentTest = bool (*)(std::span<const std::uint8_t> head);

inline constexpr std::size_t CONTENT_TEST_BYTES = 512;
// Real bitmap fonts of these formats are a few hundred kilobytes at most; a
// larger file is refused before it is read.
inline constexpr std::size_t FOREIGN_FONT_MAX_BYTES = std::size_t{16} << 20;

} // namespace tvc
