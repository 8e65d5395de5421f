#pragma once
// Other 8-bit machines' character sets as raw dumps of their character ROM:
// where the glyphs lie in the file, which code the first one has, and which
// character each code is. A layout is one row of the table; the reader places
// the glyphs by character like every other font's.

#include "formats/placement/code_pages.h"

#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <span>

namespace tvc {

struct MachineLayout {
    QString name;               // for --layout: "zx"
    QString title;              // short, for the status line: "ZX"
    QString label;              // Hungarian, for the editor's list: "ZX Spectrum (768 bájt)"
    std::size_t file_bytes = 0; // the dump's usual size; 0 for the layout the user gives
    std::uint64_t offset = 0;   // where the first glyph starts
    std::uint32_t first_code = 0;
    std::uint32_t count = 0; // glyphs of 8 bytes, one byte a row
    // The character of code first_code + i at [i], 0 where the machine's glyph
    // has no Unicode equivalent. Empty: the code page says (ASCII alone
    // when there is none).
    std::span<const char16_t> characters;
    const CodePageTable* code_page = nullptr;

    std::uint64_t glyph_bytes() const { return std::uint64_t{count} * 8; }
    char32_t character(std::uint32_t code) const;
};

// The machines' rows, in the order the editor lists them.
std::span<const MachineLayout> machine_layouts();

// The row of that name (any case); null when none.
const MachineLayout* machine_layout_named(const QString& name);

QStringList machine_layout_names();

// Any other ROM dump: `count` glyphs from byte `offset`, the first of code
// `first_code`, their characters by the code page.
MachineLayout raw_dump_layout(std::uint64_t offset, std::uint32_t first_code, std::uint32_t count,
                              const CodePageTable* code_page);

} // namespace tvc
