#pragma once
// Small fonts of our own making for the tests of the foreign formats: a TVC
// font whose 128 glyphs all differ, gzip, PSF files of every layout, and
// Windows FNT resources alone or in an NE resource library.

#include "formats/foreign/gzip_data.h"
#include "model/font_data.h"

#include <QByteArray>
#include <QString>

#include <zlib.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

namespace fixtures {

// Every glyph differs from every other, and none but the space is blank.
inline tvc::FontData sample_font() {
    tvc::FontData font{};
    for (int slot = 0; slot < tvc::GLYPH_COUNT; ++slot)
        for (int r = 0; r < tvc::GLYPH_ROWS; ++r)
            font[slot * 8 + r] =
                slot == 0
                    ? 0
                    : static_cast<std::uint8_t>(r == 0 ? slot : (slot * (r + 3) + r * 29) ^ 0x5A);
    return font;
}

inline std::span<const std::uint8_t> bytes(const QByteArray& data) {
    return tvc::byte_span(data);
}

inline QByteArray gzip(const QByteArray& data) {
    z_stream zs{};
    deflateInit2(&zs, Z_BEST_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    QByteArray out(static_cast<qsizetype>(deflateBound(&zs, data.size())) + 32, '\0');
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    zs.avail_in = static_cast<uInt>(data.size());
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    zs.avail_out = static_cast<uInt>(out.size());
    deflate(&zs, Z_FINISH);
    out.resize(static_cast<qsizetype>(zs.total_out));
    deflateEnd(&zs);
    return out;
}

inline void put16(QByteArray& out, unsigned v) {
    out.append(static_cast<char>(v & 0xFF));
    out.append(static_cast<char>((v >> 8) & 0xFF));
}
inline void put32(QByteArray& out, std::uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}
inline void set16(QByteArray& out, int at, unsigned v) {
    out[at] = static_cast<char>(v & 0xFF);
    out[at + 1] = static_cast<char>((v >> 8) & 0xFF);
}
inline void set32(QByteArray& out, int at, std::uint32_t v) {
    set16(out, at, v & 0xFFFF);
    set16(out, at + 2, v >> 16);
}

// The first seven little-endian 32-bit words after a 4-byte magic.
inline std::vector<std::uint32_t> le_header(const QByteArray& file) {
    std::vector<std::uint32_t> words;
    for (int i = 0; i < 7; ++i) {
        std::uint32_t v = 0;
        for (int b = 3; b >= 0; --b)
            v = v << 8 | static_cast<std::uint8_t>(file[4 + 4 * i + b]);
        words.push_back(v);
    }
    return words;
}

inline QByteArray utf8(char32_t c) {
    return QString::fromUcs4(&c, 1).toUtf8();
}

// The characters of each glyph of a PSF table; a sequence of several code
// points that forms one character is a vector of more than one.
using PsfEntry = std::vector<std::vector<char32_t>>;

// A PSF 1 font: 8 pixels wide, `height` rows, the glyph bytes given.
inline QByteArray psf1(std::uint8_t mode, int height, const QByteArray& glyphs,
                       const std::vector<PsfEntry>& table = {}) {
    QByteArray out;
    out.append('\x36')
        .append('\x04')
        .append(static_cast<char>(mode))
        .append(static_cast<char>(height));
    out += glyphs;
    std::vector<PsfEntry> entries = table;
    if (!entries.empty())
        entries.resize((mode & 1) ? 512 : 256); // the blank glyphs stand for nothing
    for (const PsfEntry& entry : entries) {
        for (const auto& seq : entry) {
            if (seq.size() > 1)
                put16(out, 0xFFFE);
            for (const char32_t c : seq)
                put16(out, static_cast<unsigned>(c));
        }
        put16(out, 0xFFFF);
    }
    return out;
}

// A PSF 2 font; `header_size` above 32 pads the header, `char_size` above the
// rows' need pads each glyph.
inline QByteArray psf2(int glyph_count, int width, int height, const QByteArray& glyphs,
                       const std::vector<PsfEntry>& table = {}, int header_size = 32,
                       int char_size = 0) {
    const int row_bytes = (width + 7) / 8;
    if (char_size == 0)
        char_size = row_bytes * height;
    QByteArray out("\x72\xB5\x4A\x86", 4);
    for (const std::uint32_t v :
         {0u, static_cast<std::uint32_t>(header_size), table.empty() ? 0u : 1u,
          static_cast<std::uint32_t>(glyph_count), static_cast<std::uint32_t>(char_size),
          static_cast<std::uint32_t>(height), static_cast<std::uint32_t>(width)})
        put32(out, v);
    out += QByteArray(header_size - 32, '\0');
    out += glyphs;
    for (const PsfEntry& entry : table) {
        for (const auto& seq : entry) {
            if (seq.size() > 1)
                out.append('\xFE');
            for (const char32_t c : seq)
                out += utf8(c);
        }
        out.append('\xFF');
    }
    return out;
}

// One glyph of a Windows FNT: its rows from the top, `width` pixels used.
struct FntGlyph {
    int width = 8;
    std::vector<std::uint8_t> rows;
};

// A raster FNT resource of version 2 (0x200) or 3 (0x300) with characters
// first..first+glyphs.size()-1 and a face name.
inline QByteArray fnt(unsigned version, int charset, int first, int height, int ascent,
                      const std::vector<FntGlyph>& glyphs) {
    const int header = version == 0x300 ? 148 : 118;
    const int entry = version == 0x300 ? 6 : 4;
    const int count = static_cast<int>(glyphs.size());
    const int table_end = header + entry * (count + 1);
    QByteArray bits;
    std::vector<int> offsets;
    for (const FntGlyph& g : glyphs) {
        offsets.push_back(table_end + static_cast<int>(bits.size()));
        for (int r = 0; r < height; ++r)
            bits.append(static_cast<char>(r < static_cast<int>(g.rows.size()) ? g.rows[r] : 0));
    }
    offsets.push_back(table_end + static_cast<int>(bits.size()));
    bits.append(QByteArray(height, '\0')); // the sentinel glyph
    const int face_at = table_end + static_cast<int>(bits.size());
    const QByteArray face_name("TVC Test\0", 9);
    QByteArray out(header, '\0');
    set16(out, 0, version);
    set32(out, 2, static_cast<std::uint32_t>(face_at + face_name.size()));
    std::memcpy(out.data() + 6, "(c) test fixture", 16);
    set16(out, 68, 6);  // points
    set16(out, 70, 96); // vertical resolution
    set16(out, 72, 96);
    set16(out, 74, static_cast<unsigned>(ascent));
    set16(out, 83, 400);
    out[85] = static_cast<char>(charset);
    set16(out, 86, 8); // fixed pitch 8
    set16(out, 88, static_cast<unsigned>(height));
    out[90] = 0x30; // modern family, fixed pitch
    set16(out, 91, 8);
    set16(out, 93, 8);
    out[95] = static_cast<char>(first);
    out[96] = static_cast<char>(first + count - 1);
    out[97] = 0;
    out[98] = 0;
    set16(out, 99, static_cast<unsigned>(count + 1));
    set32(out, 105, static_cast<std::uint32_t>(face_at));
    set32(out, 113, static_cast<std::uint32_t>(table_end));
    if (version == 0x300)
        set32(out, 118, 0x01); // DFF_FIXED
    for (int i = 0; i <= count; ++i) {
        put16(out, i < count ? static_cast<unsigned>(glyphs[i].width) : 8u);
        if (version == 0x300)
            put32(out, static_cast<std::uint32_t>(offsets[i]));
        else
            put16(out, static_cast<unsigned>(offsets[i]));
    }
    out += bits;
    out += face_name;
    return out;
}

// A 16-bit Windows resource library (.fon) holding the FNT resources.
inline QByteArray fon(const std::vector<QByteArray>& fonts) {
    constexpr int NE_AT = 0x40;
    constexpr int RESOURCES_AT = 0x40; // from the NE header
    constexpr int SHIFT = 4;
    QByteArray out(NE_AT, '\0');
    out[0] = 'M';
    out[1] = 'Z';
    set32(out, 0x3C, NE_AT);
    QByteArray ne(RESOURCES_AT, '\0');
    ne[0] = 'N';
    ne[1] = 'E';
    QByteArray resources;
    put16(resources, SHIFT);
    put16(resources, 0x8008); // RT_FONT
    put16(resources, static_cast<unsigned>(fonts.size()));
    put32(resources, 0);
    const int names_at = static_cast<int>(resources.size());
    resources += QByteArray(static_cast<qsizetype>(12 * fonts.size()), '\0');
    put16(resources, 0); // end of the types
    const int resident_names = RESOURCES_AT + static_cast<int>(resources.size());
    set16(ne, 36, RESOURCES_AT);
    set16(ne, 38, static_cast<unsigned>(resident_names));
    QByteArray body = out + ne + resources;
    body += QByteArray("\x04TEST\0\0\0", 8);
    for (std::size_t i = 0; i < fonts.size(); ++i) {
        while (body.size() % (1 << SHIFT))
            body.append('\0');
        const int at = static_cast<int>(body.size());
        const int entry = NE_AT + RESOURCES_AT + names_at + 12 * static_cast<int>(i);
        set16(body, entry, static_cast<unsigned>(at >> SHIFT));
        set16(body, entry + 2,
              static_cast<unsigned>((fonts[i].size() + (1 << SHIFT) - 1) >> SHIFT));
        set16(body, entry + 4, 0x1C30);
        set16(body, entry + 6, 0x8001 + static_cast<unsigned>(i));
        body += fonts[i];
    }
    return body;
}

} // namespace fixtures
