#pragma once
// The 8-bit character sets in which bitmap fonts number their glyphs, turned
// into Unicode so that the glyphs can be placed by character.

#include <QString>

#include <cstdint>

namespace tvc {

enum class CodePage {
    Unicode, // the codes are Unicode code points (ISO 10646)
    Latin1,  // ISO 8859-1
    Latin2,  // ISO 8859-2, the Hungarian letters with double acute
    Windows1250,
    Windows1252,
    PcRom,   // the IBM PC character ROM (code page 437 or 852)
    Unknown, // only the ASCII range can be trusted
};

// The code page of an X11 font's CHARSET_REGISTRY and CHARSET_ENCODING
// ("ISO10646" "1", "ISO8859" "2", ...), matched without regard to case.
CodePage code_page_from_charset(const QString& registry, const QString& encoding);

// The Unicode character of `code` in `page`, or 0 when the page has none
// there or the page is not known (then only codes 32..126 count, as ASCII).
char32_t code_to_unicode(CodePage page, std::uint32_t code);

} // namespace tvc
