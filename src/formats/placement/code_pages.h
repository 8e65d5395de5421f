#pragma once
// The 8-bit character sets in which bitmap fonts number their glyphs, turned
// into Unicode so that the glyphs can be placed by character. The tables are
// generated (code_page_tables.cpp); a new page is one line of the generator.

#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <cstdint>
#include <span>

namespace tvc {

struct CodePageTable {
    const char* name;                  // as --codepage takes it: "cp852", "iso8859-2"
    std::array<char16_t, 256> chars{}; // code -> Unicode; 0: no character there
};

// Every page, in the order tvcfont's help lists them.
std::span<const CodePageTable> code_page_tables();

// The page of that name exactly as the table writes it, any case; null when none.
const CodePageTable* code_page_named(QStringView name);

// The page a name in a file stands for, written as files write it:
// "ISO8859-2", "latin2", "windows-1250", "IBM437", "CP852", "koi8-r",
// "macintosh"; null when none.
const CodePageTable* code_page_for_label(QStringView label);

// The names of all pages, for help texts and errors.
QStringList code_page_names();

// CP852: a PC ROM font is read by it unless it says or shows otherwise.
const CodePageTable& default_rom_code_page();

// How a font's codes become characters: as Unicode code points, by a page,
// or untold (then only ASCII can be trusted, or a 256-glyph font is a PC ROM).
struct FontCodes {
    bool unicode = false;
    const CodePageTable* page = nullptr;
    bool untold() const { return !unicode && !page; }
};

// The meaning of an X11 font's CHARSET_REGISTRY and CHARSET_ENCODING
// ("ISO10646" "1", "ISO8859" "2", "KOI8" "R", "IBM" "CP437"), any case.
FontCodes codes_from_charset(const QString& registry, const QString& encoding);

// The meaning of an encoding name as yaff and similar files write it:
// "unicode", "iso8859-2", "cp437", "latin-1".
FontCodes codes_from_encoding_name(QStringView name);

// The Unicode character of `code` by `codes`, or 0 when there is none (for
// untold codes, only 32..126 count, as ASCII).
char32_t code_to_unicode(const FontCodes& codes, std::uint32_t code);

} // namespace tvc
