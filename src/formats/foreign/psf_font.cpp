/*
 * Reads a PSF 1 or PSF 2 font into glyph rasters with their Unicode characters, and writes a font
 * back as PSF 2. On reading, the bytes are unpacked if gzipped, the magic picks the header parser,
 * and both parsers fill one layout record, so the checks that follow serve both versions. Those
 * checks must pass before any raster is touched, because the raster and table readers index by the
 * header's numbers. The table readers walk the glyphs in file order, sharing a composer that turns
 * character sequences into single characters, and the result goes to the common placement step.
 * Writing builds header, rasters and table separately and joins them in the order the reader
 * expects.
 */
#include "formats/foreign/psf_font.h"

#include "formats/foreign/gzip_data.h"
#include "formats/foreign/little_endian.h"
#include "formats/placement/glyph_placement.h"
#include "formats/placement/slot_unicode.h"
#include "model/slot_tables.h"

#include <QString>

#include <array>

namespace tvc {
namespace {

constexpr std::array<std::uint8_t, 2> PSF1_MAGIC{0x36, 0x04};
constexpr std::array<std::uint8_t, 4> PSF2_MAGIC{0x72, 0xB5, 0x4A, 0x86};
constexpr std::size_t PSF1_HEADER_BYTES = 4;
constexpr std::size_t PSF2_HEADER_BYTES = 32;
constexpr std::uint8_t PSF1_MODE512 = 0x01;
constexpr std::uint8_t PSF1_MODEHASTAB = 0x02;
constexpr std::uint8_t PSF1_MODESEQ = 0x04;
constexpr std::uint32_t PSF2_HAS_UNICODE_TABLE = 0x01;
constexpr std::uint16_t PSF1_SEPARATOR = 0xFFFF;
constexpr std::uint16_t PSF1_STARTSEQ = 0xFFFE;
constexpr std::uint8_t PSF2_SEPARATOR = 0xFF;
constexpr std::uint8_t PSF2_STARTSEQ = 0xFE;

using Bytes = std::span<const std::uint8_t>;

bool starts_with(Bytes bytes, std::span<const std::uint8_t> magic) {
    return bytes.size() >= magic.size() && std::equal(magic.begin(), magic.end(), bytes.begin());
}

// What the header says, common to both versions.
struct PsfLayout {
    // 64 bits wide, so that multiplying it by the 32-bit glyph size is done in 64 bits.
    std::uint64_t glyph_count = 0;
    // The width of 8 stands for PSF 1, whose parser leaves it alone; the PSF 2 parser overwrites
    // it.
    std::uint32_t width = 8, height = 0, bytes_per_glyph = 0;
    // Offset from the start of the unpacked file, not from the end of the header.
    std::size_t glyphs_at = 0;
    bool has_table = false;
    bool utf8_table = false;
};

// The glyph rasters, each with its code (its place in the font).
void read_glyphs(Bytes data, const PsfLayout& layout, SourceFont& font) {
    // Rows are padded to whole bytes: a width of 5 gives (5 + 7) / 8 = 1 byte, and so does 8.
    const std::size_t row_bytes = (layout.width + 7) / 8;
    font.glyphs.resize(layout.glyph_count);
    for (std::size_t i = 0; i < layout.glyph_count; ++i) {
        SourceGlyph& g = font.glyphs[i];
        g.width = static_cast<int>(layout.width);
        g.height = static_cast<int>(layout.height);
        g.code = static_cast<std::uint32_t>(i);
        // The stride is the header's glyph size, which may exceed what the rows need. With 16
        // bytes per glyph and a height of 8, glyph 2 starts 32 bytes in and the last 8 bytes of
        // each glyph are skipped.
        const std::size_t at = layout.glyphs_at + i * layout.bytes_per_glyph;
        for (std::uint32_t r = 0; r < layout.height; ++r)
            g.rows[r] = data[at + r * row_bytes];
    }
}

// One entry of the table: single characters go to `characters`, a sequence
// that composes to one character to `composed`.
void add_sequence(SourceGlyph& g, std::vector<char32_t>& sequence, SequenceComposer& composer) {
    // The sequence is the caller's reusable buffer. It is emptied on the way out whatever became
    // of it, otherwise the next sequence of the table would begin with the old characters.
    if (sequence.size() == 1)
        g.characters.push_back(sequence.front());
    else if (const auto c = composer.compose(sequence))
        g.composed.push_back(*c);
    sequence.clear();
}

// PSF 1 table: UCS-2 little-endian, 0xFFFE starts a sequence, 0xFFFF ends a glyph.
std::size_t read_ucs2_table(Bytes table, SourceFont& font, SequenceComposer& composer) {
    // Returns how many glyphs were closed by a separator, which the caller compares with the glyph
    // count to detect a short table. Values after the last separator still go to the glyph they
    // belong to, though that glyph is not counted.
    std::size_t at = 0, glyph = 0;
    std::vector<char32_t> sequence;
    bool in_sequence = false;
    // Two bytes must remain for a value, so a lone last byte is ignored.
    while (glyph < font.glyphs.size() && at + 1 < table.size()) {
        const std::uint16_t value = static_cast<std::uint16_t>(table[at] | table[at + 1] << 8);
        at += 2;
        if (value == PSF1_SEPARATOR || value == PSF1_STARTSEQ) {
            // A sequence has no end mark of its own: the next start mark or the separator closes
            // it. For 0041 FFFE 0041 0301 FFFF the first 0041 becomes a plain character, and 0041
            // 0301 is handed to the composer when FFFF arrives.
            if (in_sequence)
                add_sequence(font.glyphs[glyph], sequence, composer);
            in_sequence = value == PSF1_STARTSEQ;
            if (value == PSF1_SEPARATOR)
                ++glyph;
        } else if (in_sequence) {
            sequence.push_back(value);
        } else {
            font.glyphs[glyph].characters.push_back(value);
        }
    }
    return glyph;
}

// Decodes one UTF-8 character at `at`; 0 and one byte consumed when invalid.
char32_t next_utf8(Bytes b, std::size_t& at) {
    // The lead byte is consumed before anything is checked, so the caller's loop advances even on
    // bad input. C3 A1 gives 3 from the lead, then (3 << 6) | 0x21 = 0xE1.
    const std::uint8_t lead = b[at++];
    int extra = 0;
    char32_t c = 0;
    if (lead < 0x80)
        return lead;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        c = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        c = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        c = lead & 0x07;
    } else {
        return 0;
    }
    // When the table ends inside a character, the position stays just after the lead byte and the
    // remaining bytes are tried one by one.
    if (at + extra > b.size())
        return 0;
    for (int i = 0; i < extra; ++i) {
        // The separator 0xFF and the start mark 0xFE fail this test too, so a character cut short
        // cannot swallow the mark behind it and shift the following glyphs.
        if ((b[at + i] & 0xC0) != 0x80)
            return 0;
        c = (c << 6) | (b[at + i] & 0x3F);
    }
    at += extra;
    // Four bytes can encode more than Unicode holds: F4 90 80 80 gives 0x110000, which is consumed
    // whole but reported as 0.
    return c <= 0x10FFFF ? c : 0;
}

// PSF 2 table: UTF-8, 0xFE starts a sequence, 0xFF ends a glyph.
std::size_t read_utf8_table(Bytes table, SourceFont& font, bool& bad_utf8,
                            SequenceComposer& composer) {
    std::size_t at = 0, glyph = 0;
    std::vector<char32_t> sequence;
    bool in_sequence = false;
    while (glyph < font.glyphs.size() && at < table.size()) {
        const std::uint8_t byte = table[at];
        // Neither mark can occur in valid UTF-8, so the raw byte is tested before decoding.
        if (byte == PSF2_SEPARATOR || byte == PSF2_STARTSEQ) {
            ++at;
            if (in_sequence)
                add_sequence(font.glyphs[glyph], sequence, composer);
            in_sequence = byte == PSF2_STARTSEQ;
            if (byte == PSF2_SEPARATOR)
                ++glyph;
            continue;
        }
        const char32_t c = next_utf8(table, at);
        // A zero result is an error unless the byte itself was zero, which is a valid U+0000. Bad
        // bytes are skipped and reading goes on with the same glyph.
        if (c == 0 && byte != 0) {
            bad_utf8 = true;
            continue;
        }
        if (in_sequence)
            sequence.push_back(c);
        else
            font.glyphs[glyph].characters.push_back(c);
    }
    return glyph;
}

// The mode is byte 2 and the height byte 3. At a fixed width of 8 a row is one byte, so the glyph
// size equals the height.
std::optional<PsfLayout> psf1_layout(Bytes b, QString& refusal) {
    if (b.size() < PSF1_HEADER_BYTES) {
        refusal = QStringLiteral("a PSF 1 fejléc csonka");
        return std::nullopt;
    }
    PsfLayout layout;
    const std::uint8_t mode = b[2];
    layout.height = b[3];
    layout.bytes_per_glyph = layout.height;
    layout.glyph_count = (mode & PSF1_MODE512) ? 512 : 256;
    layout.glyphs_at = PSF1_HEADER_BYTES;
    // Either flag alone counts as announcing a table.
    layout.has_table = (mode & (PSF1_MODEHASTAB | PSF1_MODESEQ)) != 0;
    return layout;
}

// The fields are little-endian 32-bit words from offset 8 on: header size, flags, glyph count,
// glyph size, height, width.
std::optional<PsfLayout> psf2_layout(Bytes b, QString& refusal) {
    if (b.size() < PSF2_HEADER_BYTES) {
        refusal = QStringLiteral("a PSF 2 fejléc csonka");
        return std::nullopt;
    }
    PsfLayout layout;
    const std::uint32_t header_size = le32(b, 8);
    layout.has_table = (le32(b, 12) & PSF2_HAS_UNICODE_TABLE) != 0;
    layout.utf8_table = true;
    layout.glyph_count = le32(b, 16);
    layout.bytes_per_glyph = le32(b, 20);
    layout.height = le32(b, 24);
    layout.width = le32(b, 28);
    // Taken from the file rather than fixed at 32, so that a longer header is skipped correctly.
    layout.glyphs_at = header_size;
    // The upper bound also keeps the later subtraction of this offset from the file size from
    // wrapping below zero.
    if (header_size < PSF2_HEADER_BYTES || header_size > b.size()) {
        refusal = QStringLiteral("a PSF 2 fejléc hossza hibás (%1 bájt)").arg(header_size);
        return std::nullopt;
    }
    return layout;
}

} // namespace

FontImport read_psf_font(std::span<const std::uint8_t> bytes, const FontReadOptions& options) {
    FontImport result;
    const Inflated file = plain_or_gunzip(bytes);
    if (!file.error.isEmpty()) {
        result.refusal = file.error;
        return result;
    }
    // A view into the unpacked bytes, which must stay alive until the glyphs and the table have
    // been read.
    const Bytes b = byte_span(file.bytes);
    std::optional<PsfLayout> layout;
    if (starts_with(b, PSF1_MAGIC))
        layout = psf1_layout(b, result.refusal);
    else if (starts_with(b, PSF2_MAGIC))
        layout = psf2_layout(b, result.refusal);
    else
        result.refusal = QStringLiteral("nem PSF font (hiányzik a PSF 1 vagy PSF 2 azonosító)");
    if (!layout)
        return result;

    if (layout->width == 0 || layout->height == 0 || layout->glyph_count == 0) {
        result.refusal = QStringLiteral("a PSF fejléc üres betűket ír le (%1×%2, %3 betű)")
                             .arg(layout->width)
                             .arg(layout->height)
                             .arg(layout->glyph_count);
        return result;
    }
    // Must come before the glyph list is allocated, since a PSF 2 header can claim up to 2^32 - 1
    // glyphs.
    if (layout->glyph_count > MAX_SOURCE_GLYPHS) {
        result.refusal = QStringLiteral("a PSF fejléc szerint %1 betű van benne, ez nem lehet "
                                        "bittérképes font")
                             .arg(layout->glyph_count);
        return result;
    }
    if (layout->width > GLYPH_COLUMNS || layout->height > GLYPH_ROWS) {
        result.refusal =
            oversize_refusal(static_cast<int>(layout->width), static_cast<int>(layout->height));
        return result;
    }
    const std::uint64_t row_bytes = (layout->width + 7) / 8;
    // A glyph size larger than needed is accepted as padding; a smaller one would make rows run
    // into the next glyph.
    if (layout->bytes_per_glyph < row_bytes * layout->height) {
        result.refusal = QStringLiteral("a PSF fejléc szerint egy betű %1 bájt, de %2×%3 "
                                        "képponthoz legalább %4 kell")
                             .arg(layout->bytes_per_glyph)
                             .arg(layout->width)
                             .arg(layout->height)
                             .arg(row_bytes * layout->height);
        return result;
    }
    const std::uint64_t glyph_bytes = layout->glyph_count * layout->bytes_per_glyph;
    if (glyph_bytes > b.size() - layout->glyphs_at) {
        result.refusal = QStringLiteral("a fájl csonka: a fejléc szerinti %1 betű nem fér bele")
                             .arg(layout->glyph_count);
        return result;
    }

    SourceFont font;
    font.baseline_known = false;
    font.given_page = options.code_page;
    read_glyphs(b, *layout, font);
    if (layout->has_table) {
        // The table starts right behind the last raster and extends to the end of the file.
        const Bytes table = b.subspan(layout->glyphs_at + glyph_bytes);
        bool bad_utf8 = false;
        SequenceComposer composer;
        const std::size_t described = layout->utf8_table
                                          ? read_utf8_table(table, font, bad_utf8, composer)
                                          : read_ucs2_table(table, font, composer);
        if (described < font.glyphs.size())
            font.warnings << QStringLiteral("a Unicode-tábla csonka: %1 betűből csak %2 "
                                            "karakterét adja meg")
                                 .arg(font.glyphs.size())
                                 .arg(described);
        if (bad_utf8)
            font.warnings << QStringLiteral("a Unicode-tábla hibás UTF-8 bájtjait kihagytuk");
        if (const QString warning = composer.warning(); !warning.isEmpty())
            font.warnings << warning;
    }
    if (!layout->has_table && font.glyphs.size() > 256)
        font.warnings << QStringLiteral("a font %1 betűjéből csak az első 256 számít")
                             .arg(font.glyphs.size());
    return place_source_font(std::move(font));
}

bool is_psf_font(std::span<const std::uint8_t> head) {
    if (is_gzip(head)) {
        // Unpacking four bytes is enough for the longer magic; a shorter result is passed on as it
        // is and fails the comparison.
        const QByteArray inner = gunzip_head(head, PSF2_MAGIC.size());
        return is_psf_font(byte_span(inner).first(std::min<std::size_t>(inner.size(), 4)));
    }
    return starts_with(head, PSF1_MAGIC) || starts_with(head, PSF2_MAGIC);
}

namespace {

constexpr std::uint32_t WRITTEN_GLYPHS = 256;

// The PC position of each slot 96..127 in the written font: the letters of
// code page 852 and the icons of the PC ROM, where the PC ROM conversion reads
// them; the six icons it never reads at free places near their PC relatives.
// clang-format off
constexpr std::array<std::uint8_t, 32> PC_CODE_OF_SLOT{
    160, 130, 161, 162, 148, 139, 163, 129, 251,  // á é í ó ö ő ú ü ű
    181, 144, 214, 224, 153, 138, 233, 154, 235,  // Á É Í Ó Ö Ő Ú Ü Ű
    3, 24, 25, 27, 26, 14,                        // ♥ ▲ ▼ ◄ ► ♪
    7, 219, 177, 4, 5, 15, 8, 6};                 // ● █ ▒ ◆ † ★ ▢ accent
// clang-format on

std::uint32_t written_code(int slot) {
    // Slot 33 goes to 65. The lower slots fill 32 to 127, and the table's codes all lie outside
    // that range and differ from one another, so no two slots share a position.
    return slot < FIRST_HUN_SLOT ? static_cast<std::uint32_t>(slot + 32)
                                 : PC_CODE_OF_SLOT[slot - FIRST_HUN_SLOT];
}

void put_le32(QByteArray& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.append(static_cast<char>((v >> (8 * i)) & 0xFF));
}

} // namespace

QByteArray write_psf_font(const FontData& font) {
    QByteArray out;
    out.append(reinterpret_cast<const char*>(PSF2_MAGIC.data()), PSF2_MAGIC.size());
    // Seven words after the four magic bytes make up the 32-byte header; the first is the version,
    // 0. Their order must match the offsets psf2_layout reads.
    for (const std::uint32_t v :
         {0u, static_cast<std::uint32_t>(PSF2_HEADER_BYTES), PSF2_HAS_UNICODE_TABLE, WRITTEN_GLYPHS,
          static_cast<std::uint32_t>(GLYPH_BYTES), static_cast<std::uint32_t>(GLYPH_ROWS),
          static_cast<std::uint32_t>(GLYPH_COLUMNS)})
        put_le32(out, v);

    // The inverse of written_code: the slot for each position, or -1 where the font has none.
    std::array<int, WRITTEN_GLYPHS> slot_at;
    slot_at.fill(-1);
    for (int slot = 0; slot < GLYPH_COUNT; ++slot)
        slot_at[written_code(slot)] = slot;

    // Zero-filled, so positions without a slot stay blank.
    QByteArray glyphs(WRITTEN_GLYPHS * GLYPH_BYTES, '\0');
    QByteArray table;
    for (std::uint32_t code = 0; code < WRITTEN_GLYPHS; ++code) {
        if (const int slot = slot_at[code]; slot >= 0) {
            const Glyph g = glyph_at(font, slot);
            std::copy(g.begin(), g.end(), glyphs.begin() + code * GLYPH_BYTES);
            const char32_t c = slot_code_point(slot);
            table.append(QString::fromUcs4(&c, 1).toUtf8());
        }
        // Written for blank positions too: readers find a glyph's entry by counting separators,
        // and a missing one would move all later characters to the wrong glyph.
        table.append(static_cast<char>(PSF2_SEPARATOR));
    }
    return out + glyphs + table;
}

} // namespace tvc
