// The structures, all little-endian: a .cpi file begins with its header (a
// signature byte, "FONT   " or "DRFONT ", the offset of the font information
// at byte 19), then the number of code pages and one entry each (28 bytes:
// the code page number at byte 16, the offsets of the next entry and of the
// code page's fonts); the fonts are a 6-byte header (version, count, size)
// and per font its height, width and character count with the bitmaps. In
// DR-DOS files the bitmaps are shared: after the file header stand the cell
// sizes and data offsets of the fonts, and each code page gives the index of
// each character's bitmap there. A kbd .cp file is one entry and its fonts.

#include "formats/foreign/cpi_font.h"

#include "formats/foreign/gzip_data.h"
#include "formats/foreign/little_endian.h"
#include "formats/placement/code_pages.h"
#include "formats/placement/glyph_placement.h"
#include "formats/tvc/converters.h"
#include "formats/tvc/pc_rom_layout.h"
#include "model/slot_tables.h"

#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace tvc {
namespace {

constexpr std::size_t FILE_HEADER = 23;
constexpr std::size_t ENTRY_HEADER = 28;
constexpr std::size_t INFO_HEADER = 6;
constexpr std::size_t FONT_HEADER = 6;
constexpr int MAX_CODE_PAGES = 64;
constexpr int HUNGARIAN_PAGE = 852;

enum class Kind { MsDos, DrDos, KbdCp };

struct CodePageFonts {
    int code_page = 0;
    std::size_t info_at = 0; // the 6-byte header of its fonts
};

class CpiParser {
public:
    explicit CpiParser(std::span<const std::uint8_t> b) : b_(b) {}

    FontImport parse(const CodePageTable* wanted) {
        FontImport refused;
        const std::optional<Kind> kind = kind_of();
        if (!kind) {
            refused.refusal = QStringLiteral("nem DOS kódlapfájl (.cpi vagy .cp)");
            return refused;
        }
        kind_ = *kind;
        std::vector<CodePageFonts> pages = code_pages();
        if (pages.empty()) {
            refused.refusal = QStringLiteral("a kódlapfájlban nincs olvasható kódlap");
            return refused;
        }
        const CodePageFonts& chosen = choose(pages, page_number(wanted));
        const std::optional<std::vector<std::uint8_t>> rom = font_8x8(chosen);
        if (!rom) {
            refused.refusal =
                QStringLiteral("a(z) %1-es kódlapnak nincs 8×8-as fontja").arg(chosen.code_page);
            return refused;
        }
        const bool as_asked = wanted && page_number(wanted) == chosen.code_page;
        FontImport result = placed(*rom, chosen.code_page, as_asked);
        if (wanted && !as_asked)
            result.warnings.prepend(
                QStringLiteral("a kódlapfájlban nincs %1 kódlap, a(z) %2-es kódlapot olvastuk")
                    .arg(QString::fromLatin1(wanted->name))
                    .arg(chosen.code_page));
        return result;
    }

private:
    bool reaches(std::size_t at, std::size_t n) const {
        return at <= b_.size() && n <= b_.size() - at;
    }

    std::optional<Kind> kind_of() const {
        if (reaches(0, FILE_HEADER) && b_[0] == 0xFF &&
            QByteArrayView(reinterpret_cast<const char*>(b_.data()) + 1, 7) == "FONT   ")
            return Kind::MsDos;
        if (reaches(0, FILE_HEADER) && b_[0] == 0x7F &&
            QByteArrayView(reinterpret_cast<const char*>(b_.data()) + 1, 7) == "DRFONT ")
            return Kind::DrDos;
        // kbd: one entry of 28 bytes, then its fonts.
        if (reaches(0, ENTRY_HEADER + INFO_HEADER) && le16(b_, 0) == ENTRY_HEADER &&
            le16(b_, 6) == 1)
            return Kind::KbdCp;
        return std::nullopt;
    }

    std::vector<CodePageFonts> code_pages() const {
        std::vector<CodePageFonts> pages;
        if (kind_ == Kind::KbdCp) {
            pages.push_back({le16(b_, 16), ENTRY_HEADER});
            return pages;
        }
        const std::size_t info = le32(b_, 19);
        if (!reaches(info, 2))
            return pages;
        const int count = std::min<int>(le16(b_, info), MAX_CODE_PAGES);
        std::size_t entry = info + 2;
        for (int i = 0; i < count && reaches(entry, ENTRY_HEADER); ++i) {
            pages.push_back({le16(b_, entry + 16), le32(b_, entry + 24)});
            const std::size_t next = le32(b_, entry + 2);
            if (next <= entry) // the last entry, or a loop
                break;
            entry = next;
        }
        return pages;
    }

    // The DR-DOS shared bitmaps of the font of `height` rows: its data offset.
    std::optional<std::size_t> dr_data(int height) const {
        if (!reaches(FILE_HEADER, 1))
            return std::nullopt;
        const int fonts = b_[FILE_HEADER];
        const std::size_t cells = FILE_HEADER + 1,
                          offsets = cells + static_cast<std::size_t>(fonts);
        for (int f = 0; f < fonts; ++f)
            if (reaches(offsets + 4 * static_cast<std::size_t>(f), 4) && b_[cells + f] == height)
                return le32(b_, offsets + 4 * static_cast<std::size_t>(f));
        return std::nullopt;
    }

    // The 2048 bytes of the code page's 8x8 font, by code.
    std::optional<std::vector<std::uint8_t>> font_8x8(const CodePageFonts& page) const {
        if (!reaches(page.info_at, INFO_HEADER))
            return std::nullopt;
        const int fonts = le16(b_, page.info_at + 2);
        std::size_t at = page.info_at + INFO_HEADER;
        for (int f = 0; f < fonts && f < 16 && reaches(at, FONT_HEADER); ++f) {
            const int height = b_[at], width = b_[at + 1];
            const int chars = le16(b_, at + 4);
            const std::size_t row_bytes = static_cast<std::size_t>((width + 7) / 8);
            const std::size_t glyph = row_bytes * static_cast<std::size_t>(height);
            if (kind_ == Kind::DrDos) {
                // The index table of every font follows the font headers.
                const std::size_t indices = page.info_at + INFO_HEADER + FONT_HEADER * fonts;
                if (height == GLYPH_ROWS && width == GLYPH_COLUMNS && chars >= PC_ROM_GLYPHS)
                    return dr_font(indices, height);
                at += FONT_HEADER;
                continue;
            }
            at += FONT_HEADER;
            if (height == GLYPH_ROWS && width == GLYPH_COLUMNS && chars >= PC_ROM_GLYPHS &&
                reaches(at, PC_ROM_BYTES))
                return std::vector<std::uint8_t>(
                    b_.begin() + static_cast<std::ptrdiff_t>(at),
                    b_.begin() + static_cast<std::ptrdiff_t>(at + PC_ROM_BYTES));
            at += glyph * static_cast<std::size_t>(chars);
        }
        return std::nullopt;
    }

    std::optional<std::vector<std::uint8_t>> dr_font(std::size_t indices, int height) const {
        const std::optional<std::size_t> data = dr_data(height);
        if (!data || !reaches(indices, 2 * PC_ROM_GLYPHS))
            return std::nullopt;
        std::vector<std::uint8_t> rom(PC_ROM_BYTES);
        for (int c = 0; c < PC_ROM_GLYPHS; ++c) {
            const std::size_t from =
                *data +
                std::size_t{le16(b_, indices + 2 * static_cast<std::size_t>(c))} * GLYPH_BYTES;
            if (!reaches(from, GLYPH_BYTES))
                return std::nullopt;
            std::copy_n(b_.begin() + static_cast<std::ptrdiff_t>(from), GLYPH_BYTES,
                        rom.begin() + c * GLYPH_BYTES);
        }
        return rom;
    }

    // The DOS page number of a table named "cpNNN"; 0 for the other pages.
    static int page_number(const CodePageTable* table) {
        if (!table)
            return 0;
        const QString name = QString::fromLatin1(table->name);
        bool ok = false;
        const int number = name.startsWith(QLatin1String("cp")) ? name.mid(2).toInt(&ok) : 0;
        return ok ? number : 0;
    }

    // The page asked for, else 852, the Hungarian page, else the first.
    static const CodePageFonts& choose(const std::vector<CodePageFonts>& pages, int wanted) {
        for (const int number : {wanted, HUNGARIAN_PAGE})
            for (const CodePageFonts& p : pages)
                if (number != 0 && p.code_page == number)
                    return p;
        return pages.front();
    }

    // A page that has a table is placed by it, as a PC ROM font of that page
    // (852 exactly as the PC ROM conversion reads it). A page without one
    // gives its ASCII and the PC symbols, which every DOS page shares.
    static FontImport placed(const std::vector<std::uint8_t>& rom, int code_page, bool as_asked) {
        FontImport result;
        const CodePageTable* table = code_page_named(QStringLiteral("cp%1").arg(code_page));
        if (table) {
            result =
                place_pc_rom(rom, table, as_asked ? CodePageOrigin::Given : CodePageOrigin::Named);
        } else {
            FontData font = convert_pf_data(rom);
            for (int slot = ACCENTED_SLOTS.first; slot <= ACCENTED_SLOTS.last; ++slot)
                set_glyph_at(font, slot, Glyph{});
            result.font = font;
            result.warnings << QStringLiteral("a(z) %1-es kódlap ékezetes betűit nem helyeztük el, "
                                              "csak az ASCII karaktereket és a jeleket")
                                   .arg(code_page);
        }
        if (result.missing.isEmpty())
            for (int slot = FIRST_HUN_SLOT; slot < GLYPH_COUNT; ++slot)
                if (is_blank(glyph_at(*result.font, slot)))
                    result.missing << SLOT_NAMES[slot];
        result.glyph_width = GLYPH_COLUMNS;
        result.glyph_height = GLYPH_ROWS;
        result.glyph_count = PC_ROM_GLYPHS;
        return result;
    }

    std::span<const std::uint8_t> b_;
    Kind kind_ = Kind::MsDos;
};

} // namespace

FontImport read_cpi_font(std::span<const std::uint8_t> bytes, const FontReadOptions& options) {
    const Inflated file = plain_or_gunzip(bytes);
    if (!file.error.isEmpty()) {
        FontImport refused;
        refused.refusal = file.error;
        return refused;
    }
    return CpiParser(byte_span(file.bytes)).parse(options.code_page);
}

bool is_cpi_font(std::span<const std::uint8_t> head) {
    if (head.size() < 8)
        return false;
    const QByteArrayView text(reinterpret_cast<const char*>(head.data()) + 1, 7);
    return (head[0] == 0xFF && text == "FONT   ") || (head[0] == 0x7F && text == "DRFONT ");
}

} // namespace tvc
