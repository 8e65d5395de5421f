// The character tables of the machines, written from their manuals' character
// charts: code to Unicode, 0 where the machine's glyph has no equivalent or
// its equivalent lies outside the basic plane (the block mosaics that only
// Unicode 13 gave names).

#include "formats/machines/machine_layouts.h"

#include <array>
#include <initializer_list>
#include <utility>

namespace tvc {
namespace {

using Entry = std::pair<int, char16_t>;

// Characters of N consecutive codes, stored by distance from the first one: in a table from 32,
// code 0x5E (94) is at index 62. A code that neither ASCII nor an entry fills stays 0, which the
// reader takes as "no character", so a glyph left out of a list is read but gets no character.
template <std::size_t N> struct Table {
    std::array<char16_t, N> at{};
    // Printable ASCII at codes 32..126 from `first`, then the entries over it.
    Table(std::uint32_t first, bool ascii, std::initializer_list<Entry> entries) {
        // ASCII goes in first so that the entries can replace it, as 0x60 does in the ZX table,
        // where the pound sign takes the place of the grave accent.
        for (std::uint32_t i = 0; i < N; ++i) {
            const std::uint32_t code = first + i;
            if (ascii && code >= 32 && code < 127)
                at[i] = static_cast<char16_t>(code);
        }
        // The index is not checked, so an entry's code must lie between `first` and first + N - 1.
        // Where a code is listed twice the later entry wins, and an entry of 0 takes a character
        // away.
        for (const auto& [code, c] : entries)
            at[static_cast<std::size_t>(code) - first] = c;
    }
};

// Sinclair ZX Spectrum: codes 32..127, ASCII with the up arrow, the pound and
// the copyright sign.
const Table<96> ZX_SPECTRUM{32, true, {{0x5E, u'\u2191'}, {0x60, u'\u00A3'}, {0x7F, u'\u00A9'}}};

// Atari 8-bit: ATASCII, then put in the order the character ROM keeps it.
std::array<char16_t, 128> atari_internal_order() {
    // Listed by ATASCII code, which is easier to compare with a chart than the ROM's order. Codes
    // 0x02 and 0x0D are not listed and stay 0.
    const Table<128> atascii{
        0, true, {{0x00, u'\u2665'}, {0x01, u'\u251C'}, {0x03, u'\u2518'}, {0x04, u'\u2524'},
                  {0x05, u'\u2510'}, {0x06, u'\u2571'}, {0x07, u'\u2572'}, {0x08, u'\u25E2'},
                  {0x09, u'\u2597'}, {0x0A, u'\u25E3'}, {0x0B, u'\u259D'}, {0x0C, u'\u2598'},
                  {0x0E, u'\u2582'}, {0x0F, u'\u2596'}, {0x10, u'\u2663'}, {0x11, u'\u250C'},
                  {0x12, u'\u2500'}, {0x13, u'\u253C'}, {0x14, u'\u25CF'}, {0x15, u'\u2584'},
                  {0x16, u'\u258E'}, {0x17, u'\u252C'}, {0x18, u'\u2534'}, {0x19, u'\u258C'},
                  {0x1A, u'\u2514'}, {0x1B, u'\u241B'}, {0x1C, u'\u2191'}, {0x1D, u'\u2193'},
                  {0x1E, u'\u2190'}, {0x1F, u'\u2192'}, {0x60, u'\u2666'}, {0x7B, u'\u2660'},
                  {0x7D, u'\u21B0'}, {0x7E, u'\u25C0'}, {0x7F, u'\u25B6'}}};
    // The ROM holds codes 32..63, 64..95, then the graphics 0..31, then 96..127.
    std::array<char16_t, 128> internal{};
    for (std::size_t i = 0; i < internal.size(); ++i) {
        // The index is the glyph's place in the ROM, the result its ATASCII code. Place 0 gives
        // 32, the space; place 33 gives 65, "A"; place 64 gives 0, the heart; from 96 on the two
        // are equal.
        const std::size_t code = i < 64 ? i + 32 : (i < 96 ? i - 64 : i);
        internal[i] = atascii.at[code];
    }
    return internal;
}
// Kept at namespace scope because the layout row holds a span into it, not a copy. It must follow
// the function's table logic in ROM order: the row's codes for this machine are ROM places, not
// ATASCII.
const std::array<char16_t, 128> ATARI = atari_internal_order();

// Amstrad CPC, the BASIC character set of the lower ROM.
const Table<256> AMSTRAD_CPC{
    0,
    true,
    {{0x08, u'\u2190'}, {0x09, u'\u2192'}, {0x0A, u'\u2193'}, {0x0B, u'\u2191'}, {0x5E, u'\u2191'},
     {0x7F, 0},         {0x81, u'\u2598'}, {0x82, u'\u259D'}, {0x83, u'\u2580'}, {0x84, u'\u2596'},
     {0x85, u'\u258C'}, {0x86, u'\u259E'}, {0x87, u'\u259B'}, {0x88, u'\u2597'}, {0x89, u'\u259A'},
     {0x8A, u'\u2590'}, {0x8B, u'\u259C'}, {0x8C, u'\u2584'}, {0x8D, u'\u2599'}, {0x8E, u'\u259F'},
     {0x8F, u'\u2588'}, {0xA0, u'^'},      {0xA1, u'\u00B4'}, {0xA2, u'\u00A8'}, {0xA3, u'\u00A3'},
     {0xA4, u'\u00A9'}, {0xA5, u'\u00B6'}, {0xA6, u'\u00A7'}, {0xA7, u'\u2018'}, {0xA8, u'\u00BC'},
     {0xA9, u'\u00BD'}, {0xAA, u'\u00BE'}, {0xAB, u'\u00B1'}, {0xAC, u'\u00F7'}, {0xAD, u'\u00AC'},
     {0xAE, u'\u00BF'}, {0xAF, u'\u00A1'}, {0xB0, u'\u03B1'}, {0xB1, u'\u03B2'}, {0xB2, u'\u03B3'},
     {0xB3, u'\u03B4'}, {0xB4, u'\u03B5'}, {0xB5, u'\u03B8'}, {0xB6, u'\u03BB'}, {0xB7, u'\u03BC'},
     {0xB8, u'\u03C0'}, {0xB9, u'\u03C3'}, {0xBA, u'\u03C6'}, {0xBB, u'\u03C8'}, {0xBC, u'\u03C7'},
     {0xBD, u'\u03C9'}, {0xBE, u'\u03A3'}, {0xBF, u'\u03A9'}, {0xE0, u'\u263A'}, {0xE1, u'\u2639'},
     {0xE2, u'\u2663'}, {0xE3, u'\u2666'}, {0xE4, u'\u2665'}, {0xE5, u'\u2660'}, {0xE6, u'\u25CB'},
     {0xE7, u'\u25CF'}, {0xE8, u'\u25A1'}, {0xE9, u'\u25A0'}, {0xEA, u'\u2642'}, {0xEB, u'\u2640'},
     {0xEC, u'\u2669'}, {0xED, u'\u266A'}, {0xEE, u'\u263C'}, {0xF0, u'\u2191'}, {0xF1, u'\u2193'},
     {0xF2, u'\u2190'}, {0xF3, u'\u2192'}, {0xF4, u'\u25B2'}, {0xF5, u'\u25BC'}, {0xF6, u'\u25B6'},
     {0xF7, u'\u25C0'}}};

// MSX, the international character set; codes 0..31 hold the graphic
// characters that the screen shows after the escape code 1.
const Table<256> MSX{
    0,
    true,
    {{0x01, u'\u263A'}, {0x02, u'\u263B'}, {0x03, u'\u2665'}, {0x04, u'\u2666'}, {0x05, u'\u2663'},
     {0x06, u'\u2660'}, {0x07, u'\u2022'}, {0x08, u'\u25D8'}, {0x09, u'\u25CB'}, {0x0A, u'\u25D9'},
     {0x0B, u'\u2642'}, {0x0C, u'\u2640'}, {0x0D, u'\u266A'}, {0x0E, u'\u266B'}, {0x0F, u'\u263C'},
     {0x10, u'\u253C'}, {0x11, u'\u2534'}, {0x12, u'\u252C'}, {0x13, u'\u2524'}, {0x14, u'\u251C'},
     {0x16, u'\u2502'}, {0x17, u'\u2500'}, {0x18, u'\u250C'}, {0x19, u'\u2510'}, {0x1A, u'\u2514'},
     {0x1B, u'\u2518'}, {0x1C, u'\u2573'}, {0x1D, u'\u2571'}, {0x1E, u'\u2572'}, {0x80, u'\u00C7'},
     {0x81, u'\u00FC'}, {0x82, u'\u00E9'}, {0x83, u'\u00E2'}, {0x84, u'\u00E4'}, {0x85, u'\u00E0'},
     {0x86, u'\u00E5'}, {0x87, u'\u00E7'}, {0x88, u'\u00EA'}, {0x89, u'\u00EB'}, {0x8A, u'\u00E8'},
     {0x8B, u'\u00EF'}, {0x8C, u'\u00EE'}, {0x8D, u'\u00EC'}, {0x8E, u'\u00C4'}, {0x8F, u'\u00C5'},
     {0x90, u'\u00C9'}, {0x91, u'\u00E6'}, {0x92, u'\u00C6'}, {0x93, u'\u00F4'}, {0x94, u'\u00F6'},
     {0x95, u'\u00F2'}, {0x96, u'\u00FB'}, {0x97, u'\u00F9'}, {0x98, u'\u00FF'}, {0x99, u'\u00D6'},
     {0x9A, u'\u00DC'}, {0x9B, u'\u00A2'}, {0x9C, u'\u00A3'}, {0x9D, u'\u00A5'}, {0x9E, u'\u20A7'},
     {0x9F, u'\u0192'}, {0xA0, u'\u00E1'}, {0xA1, u'\u00ED'}, {0xA2, u'\u00F3'}, {0xA3, u'\u00FA'},
     {0xA4, u'\u00F1'}, {0xA5, u'\u00D1'}, {0xA6, u'\u00AA'}, {0xA7, u'\u00BA'}, {0xA8, u'\u00BF'},
     {0xA9, u'\u2310'}, {0xAA, u'\u00AC'}, {0xAB, u'\u00BD'}, {0xAC, u'\u00BC'}, {0xAD, u'\u00A1'},
     {0xAE, u'\u00AB'}, {0xAF, u'\u00BB'}, {0xB0, u'\u00C3'}, {0xB1, u'\u00E3'}, {0xB2, u'\u0128'},
     {0xB3, u'\u0129'}, {0xB4, u'\u00D5'}, {0xB5, u'\u00F5'}, {0xB6, u'\u0168'}, {0xB7, u'\u0169'},
     {0xB8, u'\u0132'}, {0xB9, u'\u0133'}, {0xBA, u'\u00BE'}, {0xBC, u'\u25C7'}, {0xBD, u'\u2030'},
     {0xBE, u'\u00B6'}, {0xBF, u'\u00A7'}, {0xD8, u'\u0394'}, {0xD9, u'\u2021'}, {0xDA, u'\u03C9'},
     {0xDB, u'\u2588'}, {0xDC, u'\u2584'}, {0xDD, u'\u258C'}, {0xDE, u'\u2590'}, {0xDF, u'\u2580'},
     {0xE0, u'\u03B1'}, {0xE1, u'\u00DF'}, {0xE2, u'\u0393'}, {0xE3, u'\u03C0'}, {0xE4, u'\u03A3'},
     {0xE5, u'\u03C3'}, {0xE6, u'\u00B5'}, {0xE7, u'\u03C4'}, {0xE8, u'\u03A6'}, {0xE9, u'\u0398'},
     {0xEA, u'\u03A9'}, {0xEB, u'\u03B4'}, {0xEC, u'\u221E'}, {0xED, u'\u03C6'}, {0xEE, u'\u2208'},
     {0xEF, u'\u2229'}, {0xF0, u'\u2261'}, {0xF1, u'\u00B1'}, {0xF2, u'\u2265'}, {0xF3, u'\u2264'},
     {0xF4, u'\u2320'}, {0xF5, u'\u2321'}, {0xF6, u'\u00F7'}, {0xF7, u'\u2248'}, {0xF8, u'\u00B0'},
     {0xF9, u'\u2219'}, {0xFA, u'\u00B7'}, {0xFB, u'\u221A'}, {0xFC, u'\u207F'}, {0xFD, u'\u00B2'},
     {0xFE, u'\u25A0'}}};

// One row per machine: name, title, label, size, offset, first code, count, table.
std::array<MachineLayout, 4> make_rows() {
    // The last field is a span over a table above, so each table has to outlive the rows; a
    // temporary one would leave the span dangling. Count must agree with both the table's length
    // and the size: 96 glyphs of 8 bytes are 768, 128 are 1024, 256 are 2048. A new machine needs
    // its row here and the array length raised in both places.
    return {{
        {QStringLiteral("zx"), QStringLiteral("ZX"),
         QStringLiteral("ZX Spectrum (768 bájt, a 32–127. kód)"), 768, 0, 32, 96, ZX_SPECTRUM.at},
        {QStringLiteral("atari"), QStringLiteral("ATARI"),
         QStringLiteral("Atari 8 bites gépek (1024 bájt, a ROM saját sorrendjében)"), 1024, 0, 0,
         128, ATARI},
        {QStringLiteral("cpc"), QStringLiteral("CPC"),
         QStringLiteral("Amstrad CPC (2048 bájt, 256 karakter)"), 2048, 0, 0, 256, AMSTRAD_CPC.at},
        {QStringLiteral("msx"), QStringLiteral("MSX"),
         QStringLiteral("MSX (2048 bájt, 256 karakter)"), 2048, 0, 0, 256, MSX.at},
    }};
}

} // namespace

// Gives 0 for a code outside the layout, so callers need one test for "out of range" and "no
// equivalent".
char32_t MachineLayout::character(std::uint32_t code) const {
    // The lower bound is tested first, since code - first_code is unsigned and would wrap. With
    // first code 32 and count 96, codes 32 to 127 pass.
    if (code < first_code || code - first_code >= count)
        return 0;
    // A machine's own table goes before the code page. Should it be shorter than count, the codes
    // beyond it have no character instead of being read past the end.
    if (!characters.empty())
        return code - first_code < characters.size() ? characters[code - first_code] : 0;
    // Reached by layouts without a table, such as those raw_dump_layout makes.
    return code_to_unicode({false, code_page}, code);
}

std::span<const MachineLayout> machine_layouts() {
    // Built at the first call and kept until the program ends, so the returned span and pointers
    // to its rows can be held without owning them.
    static const std::array<MachineLayout, 4> rows = make_rows();
    return rows;
}

// The loop goes by reference because the address of the row itself is returned; a copy would be
// gone on return. The caller must not delete the result.
const MachineLayout* machine_layout_named(const QString& name) {
    for (const MachineLayout& row : machine_layouts())
        if (row.name.compare(name, Qt::CaseInsensitive) == 0)
            return &row;
    return nullptr;
}

// Taken from the rows, so a new machine appears here by itself and in the same order.
QStringList machine_layout_names() {
    QStringList names;
    for (const MachineLayout& row : machine_layouts())
        names << row.name;
    return names;
}

// Checks nothing against a file; machine_layout_misfit does that once the size is known. For
// offset 1024, first code 32 and count 96 the glyphs take 768 bytes, so the file needs at least
// 1792, and the glyph at byte 1024 is code 32. Two fields keep their defaults on purpose of the
// rules elsewhere: file_bytes 0 means no warning about the size, and empty characters leave the
// choice to the code page.
MachineLayout raw_dump_layout(std::uint64_t offset, std::uint32_t first_code, std::uint32_t count,
                              const CodePageTable* code_page) {
    MachineLayout layout;
    layout.name = QStringLiteral("rom");
    layout.title = QStringLiteral("ROM");
    layout.label = QStringLiteral("ROM-kép (%1 karakter a %2. bájttól)").arg(count).arg(offset);
    layout.offset = offset;
    layout.first_code = first_code;
    layout.count = count;
    // The pointer alone is stored, so the table must live as long as the layout is used.
    layout.code_page = code_page;
    return layout;
}

} // namespace tvc
