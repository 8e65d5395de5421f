/*
 * Reads PCF and Windows bitmap fonts through FreeType and hands one face of them, as codes and 8x8
 * rasters, to place_source_font. read_freetype_font unpacks gzip, checks the format on face 0,
 * compares the declared sizes of the faces and passes the chosen one to read_face. That walks the
 * face's character map, with codes_of naming the character set and take_bitmap copying each
 * picture. A failure comes back as refusal text in the FontImport. The two probes at the end test
 * leading bytes only and never start FreeType.
 */
#include "formats/foreign/freetype_font.h"

#include "formats/foreign/gzip_data.h"
#include "formats/foreign/little_endian.h"
#include "formats/placement/glyph_placement.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_BDF_H
#include FT_WINFONTS_H
#include FT_FONT_FORMATS_H

#include <QString>

#include <algorithm>
#include <array>
#include <memory>

namespace tvc {
namespace {

constexpr std::array<std::uint8_t, 4> PCF_MAGIC{0x01, 'f', 'c', 'p'};

struct LibraryCloser {
    void operator()(FT_Library lib) const { FT_Done_FreeType(lib); }
};
struct FaceCloser {
    void operator()(FT_Face face) const { FT_Done_Face(face); }
};
using Library = std::unique_ptr<FT_LibraryRec_, LibraryCloser>;
using Face = std::unique_ptr<FT_FaceRec_, FaceCloser>;

// FreeType reads from the caller's bytes without copying them, so `data` must outlive the returned
// face. A face that cannot be opened gives null.
Face open_face(FT_Library lib, const QByteArray& data, FT_Long index) {
    FT_Face face = nullptr;
    if (FT_New_Memory_Face(lib, reinterpret_cast<const FT_Byte*>(data.constData()),
                           static_cast<FT_Long>(data.size()), index, &face) != 0)
        return nullptr;
    return Face(face);
}

// The size of the face's glyph cell as the font declares it.
struct CellSize {
    int width = 0, height = 0;
};

// A null face or one without bitmap sizes gives 0x0, which the caller's height test skips.
CellSize declared_size(FT_Face face) {
    if (!face || face->num_fixed_sizes < 1 || !face->available_sizes)
        return {};
    const FT_Bitmap_Size& s = face->available_sizes[0];
    return {s.width, s.height};
}

bool fits(const CellSize& s) {
    return s.width <= GLYPH_COLUMNS && s.height <= GLYPH_ROWS;
}

// The code pages of a Windows font's charset field; OEM (the PC's own page)
// and the others are untold, and a whole ROM's glyphs are then told by shape.
struct WindowsCharset {
    FT_Byte charset;
    const char16_t* page;
};
constexpr std::array<WindowsCharset, 5> WINDOWS_CHARSETS{{
    {0, u"cp1252"},   // ANSI
    {238, u"cp1250"}, // EASTEUROPE
    {204, u"cp1251"}, // RUSSIAN
    {77, u"mac-roman"},
    {2, nullptr}, // SYMBOL: its own pictures
}};

// The charset properties of an X11 font are tried first, then the charset byte of a Windows
// header. A charset that is not in the table, or whose row has no page, ends in the default
// FontCodes.
FontCodes codes_of(FT_Face face) {
    const char* encoding = nullptr;
    const char* registry = nullptr;
    if (FT_Get_BDF_Charset_ID(face, &encoding, &registry) == 0 && registry && encoding)
        return codes_from_charset(QString::fromLatin1(registry), QString::fromLatin1(encoding));
    FT_WinFNT_HeaderRec header;
    if (FT_Get_WinFNT_Header(face, &header) == 0)
        for (const WindowsCharset& row : WINDOWS_CHARSETS)
            if (row.charset == header.charset && row.page)
                return {false, code_page_named(QStringView(row.page))};
    return {};
}

// Copies a rendered one-bit glyph into its raster; false when it is larger
// than 8x8 (its size is then in `width` and `height`).
bool take_bitmap(FT_GlyphSlot slot, SourceGlyph& g) {
    const FT_Bitmap& bm = slot->bitmap;
    g.width = static_cast<int>(bm.width);
    g.height = static_cast<int>(bm.rows);
    g.left = slot->bitmap_left;
    // bitmap_top counts rows from the baseline up to the top edge, so a glyph 8 rows high with its
    // top at 6 gets bottom -2: two rows lie under the baseline.
    g.bottom = slot->bitmap_top - g.height;
    if (g.width > GLYPH_COLUMNS || g.height > GLYPH_ROWS)
        return false;
    // A glyph without a one-bit picture is kept as an empty raster, so its code still reaches the
    // placement.
    if (bm.pixel_mode != FT_PIXEL_MODE_MONO || !bm.buffer) {
        g.width = g.height = 0;
        return true;
    }
    // The width is at most 8 here, so the first byte of a row holds all its pixels; pitch steps
    // over any padding bytes.
    for (int r = 0; r < g.height; ++r)
        g.rows[r] = bm.buffer[r * bm.pitch];
    return true;
}

FontImport read_face(FT_Face face, const CellSize& declared, const FontReadOptions& options) {
    FontImport result;
    CellSize large; // the largest glyph too large for the cell
    SourceFont font;
    font.codes = codes_of(face);
    font.given_page = options.code_page;
    // FreeType selects only a Unicode map by itself; PCF and FNT fonts of other
    // character sets have one map of their own codes.
    if (!face->charmap && face->num_charmaps > 0)
        FT_Set_Charmap(face, face->charmaps[0]);
    FT_UInt index = 0;
    FT_ULong code = FT_Get_First_Char(face, &index);
    // FreeType sets the index to 0 when the map has no further character.
    while (index != 0) {
        // Tested before the next glyph is taken, so a font of exactly MAX_SOURCE_GLYPHS glyphs is
        // still accepted.
        if (font.glyphs.size() >= MAX_SOURCE_GLYPHS) {
            result.refusal =
                QStringLiteral("a fontban több mint %1 betű van").arg(MAX_SOURCE_GLYPHS);
            return result;
        }
        if (FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) == 0) {
            SourceGlyph g;
            g.code = static_cast<std::uint32_t>(code);
            if (take_bitmap(face->glyph, g)) {
                font.glyphs.push_back(std::move(g));
            } else {
                // The walk goes on after a glyph that is too large, so that the refusal can give
                // the greatest width and height found.
                large.width = std::max(large.width, g.width);
                large.height = std::max(large.height, g.height);
            }
        } else if (!font.warnings.contains(QStringLiteral("néhány betű nem olvasható"))) {
            font.warnings << QStringLiteral("néhány betű nem olvasható");
        }
        code = FT_Get_Next_Char(face, code, &index);
    }
    // The refusal names the font's size, not that of the first large glyph.
    if (large.width > 0 || large.height > 0) {
        // One oversized glyph refuses the whole font. With a declared 8x8 cell and a 9x7 glyph the
        // size named is 9x8.
        result.refusal = oversize_refusal(std::max(large.width, declared.width),
                                          std::max(large.height, declared.height));
        return result;
    }
    return place_source_font(std::move(font));
}

// FreeType also opens outline fonts and other bitmap formats; these are turned away here by its
// format name.
bool is_bitmap_format(FT_Face face) {
    const char* format = FT_Get_Font_Format(face);
    if (!format)
        return false;
    const QByteArrayView f(format);
    return f == "PCF" || f == "Windows FNT";
}

} // namespace

FontImport read_freetype_font(std::span<const std::uint8_t> bytes, const FontReadOptions& options) {
    FontImport result;
    const Inflated file = plain_or_gunzip(bytes);
    if (!file.error.isEmpty()) {
        result.refusal = file.error;
        return result;
    }
    FT_Library raw_library = nullptr;
    if (FT_Init_FreeType(&raw_library) != 0) {
        result.refusal = QStringLiteral("a FreeType könyvtár nem indult el");
        return result;
    }
    // Declared before every Face, and so destroyed after them: FT_Done_FreeType frees the faces
    // still open, and a later FT_Done_Face would touch freed memory.
    const Library library(raw_library);

    // Every face of the file (a .fon holds one per size): the largest that
    // fits 8x8 is read, else the smallest is named in the refusal.
    const Face first = open_face(library.get(), file.bytes, 0);
    if (!first || !is_bitmap_format(first.get())) {
        result.refusal = QStringLiteral("nem PCF vagy Windows bittérképes font");
        return result;
    }
    const FT_Long faces = std::min<FT_Long>(first->num_faces, 256);
    FT_Long best = -1, smallest = -1;
    CellSize best_size, smallest_size;
    for (FT_Long i = 0; i < faces; ++i) {
        // Face 0 is already open as `first`; the others are open only for their own turn of the
        // loop.
        const Face face = i == 0 ? nullptr : open_face(library.get(), file.bytes, i);
        const CellSize s = declared_size(i == 0 ? first.get() : face.get());
        if (s.height <= 0)
            continue;
        // The strict comparison keeps the earliest of several fitting faces of equal height.
        if (fits(s) && (best < 0 || s.height > best_size.height)) {
            best = i;
            best_size = s;
        }
        // Height decides and width breaks ties, as long as widths stay under 1000: 8x14 gives
        // 14008, which is less than 9x14 with 14009 and 7x16 with 16007.
        if (smallest < 0 ||
            s.height * 1000 + s.width < smallest_size.height * 1000 + smallest_size.width) {
            smallest = i;
            smallest_size = s;
        }
    }
    if (best < 0) {
        result.refusal = smallest < 0 ? QStringLiteral("a fontban nincs bittérképes méret")
                                      : oversize_refusal(smallest_size.width, smallest_size.height);
        return result;
    }
    // The loop has closed its faces, so the chosen one is opened again, unless it is face 0.
    const Face chosen = best == 0 ? nullptr : open_face(library.get(), file.bytes, best);
    FT_Face face = best == 0 ? first.get() : chosen.get();
    // Size 0 is the one declared_size measured, so the glyphs loaded belong to the size that was
    // compared.
    if (!face || FT_Select_Size(face, 0) != 0) {
        result.refusal = QStringLiteral("a font mérete nem választható ki");
        return result;
    }
    result = read_face(face, best_size, options);
    if (faces > 1 && result.font)
        result.warnings << QStringLiteral("a fájl %1 méretéből a %2×%3 képpontosat olvastuk be")
                               .arg(faces)
                               .arg(best_size.width)
                               .arg(best_size.height);
    return result;
}

bool is_pcf_font(std::span<const std::uint8_t> head) {
    if (is_gzip(head)) {
        // Only as many bytes as the signature needs are unpacked, then the same test runs on them.
        const QByteArray inner = gunzip_head(head, PCF_MAGIC.size());
        return inner.size() == 4 && is_pcf_font(byte_span(inner));
    }
    return head.size() >= 4 && std::equal(PCF_MAGIC.begin(), PCF_MAGIC.end(), head.begin());
}

namespace {

// The header fields of a raster FNT that must hold together.
bool is_fnt_header(std::span<const std::uint8_t> b) {
    // A raster FNT has no signature text, so several fields are tested together. The length test
    // comes first because the reads below go up to byte 96.
    constexpr std::size_t V2_HEADER = 118;
    if (b.size() < V2_HEADER)
        return false;
    const std::uint16_t version = le16(b, 0);
    if (version != 0x200 && version != 0x300)
        return false;
    const std::uint32_t size = le32(b, 2);
    const std::uint16_t type = le16(b, 66);
    const std::uint16_t pix_height = le16(b, 88);
    const std::uint8_t first_char = b[95], last_char = b[96];
    // Bit 0 of the type marks a vector font, which has no bitmaps to read.
    return size >= V2_HEADER && (type & 1) == 0 && pix_height > 0 && pix_height < 256 &&
           first_char <= last_char;
}

} // namespace

bool is_windows_font(std::span<const std::uint8_t> head) {
    if (head.size() >= 0x40 && head[0] == 'M' && head[1] == 'Z') {
        // The four bytes at 0x3C give the offset of the NE header, hence the minimum length of
        // 0x40. The head must reach past that header's two letters: with an offset of 0x80 it
        // needs at least 0x82 bytes, otherwise the answer is false.
        const std::size_t ne = le32(head, 0x3C);
        return ne + 2 <= head.size() && head[ne] == 'N' && head[ne + 1] == 'E';
    }
    return is_fnt_header(head);
}

} // namespace tvc
