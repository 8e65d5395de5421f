/*
 * Turns the text of a BDF bitmap font, plain or gzipped, into a font import, recognises such a
 * file by its head, and writes a font as BDF. read_bdf_font() unpacks the bytes and gives them to
 * a one-use BdfParser, which walks the lines once, collects glyphs, charset names and warnings in
 * its members, and at the end hands them to place_source_font(). A refusal text stops the import;
 * a warning does not.
 */
#include "formats/foreign/bdf_font.h"

#include "formats/foreign/gzip_data.h"
#include "formats/foreign/text_lines.h"
#include "formats/placement/glyph_placement.h"
#include "formats/placement/slot_unicode.h"

#include <QList>
#include <QString>

#include <algorithm>
#include <array>
#include <optional>

namespace tvc {
namespace {

// One line split into its keyword and the rest.
struct Line {
    // Both parts are views into the text that was split and hold no copy, so they are valid as
    // long as those bytes are.
    QByteArrayView keyword;
    QByteArrayView rest;
};

Line split_line(QByteArrayView text) {
    // Trimming first takes off indentation and a carriage return. "BBX 8 8 0 -1" gives "BBX" and
    // "8 8 0 -1"; a line of one word gives an empty rest.
    text = text.trimmed();
    const qsizetype space = text.indexOf(' ');
    const qsizetype tab = text.indexOf('\t');
    // indexOf() gives -1 for what is absent, so min() is right only when both are found.
    qsizetype cut = space < 0 ? tab : (tab < 0 ? space : std::min(space, tab));
    if (cut < 0)
        return {text, {}};
    return {text.first(cut), text.sliced(cut + 1).trimmed()};
}

bool is_space(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Whitespace-separated integers; nullopt when any is missing or malformed.
// Read in place: ENCODING and BBX come once for every glyph.
std::optional<std::array<int, 4>> integers(QByteArrayView text, int count) {
    std::array<int, 4> values{};
    int found = 0;
    qsizetype at = 0;
    while (at < text.size()) {
        while (at < text.size() && is_space(text[at]))
            ++at;
        const qsizetype start = at;
        while (at < text.size() && !is_space(text[at]))
            ++at;
        if (at == start)
            break;
        bool ok = false;
        const long long v = text.sliced(start, at - start).toLongLong(&ok);
        if (!ok || v < -1000000 || v > 1000000)
            return std::nullopt;
        // Numbers beyond count are checked but not stored: with count 1, "65 0" gives 65, while
        // "65 x" gives nothing.
        if (found < count)
            values[static_cast<std::size_t>(found)] = static_cast<int>(v);
        ++found;
    }
    if (found < count)
        return std::nullopt;
    return values;
}

// A property value: a quoted string with "" for a quote, or the bare text.
QString property_value(QByteArrayView text) {
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
        return QString::fromLatin1(text.sliced(1, text.size() - 2))
            .replace(QStringLiteral("\"\""), QStringLiteral("\""));
    return QString::fromLatin1(text);
}

int hex_digit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Size of a glyph's pixels and their offset from its origin; y is the bottom edge, so -1 reaches
// one row below the baseline.
struct Box {
    int width = 0, height = 0, x = 0, y = 0;
};

std::optional<Box> box_of(QByteArrayView text) {
    const auto v = integers(text, 4);
    // Offsets may be negative, sizes may not. A size of zero passes and stands for a glyph without
    // pixels.
    if (!v || (*v)[0] < 0 || (*v)[1] < 0)
        return std::nullopt;
    return Box{(*v)[0], (*v)[1], (*v)[2], (*v)[3]};
}

// Good for one parse() call, which moves the collected font out. The methods share the reading
// position, and what a line tells is kept in a member until the text has been read, because the
// charset may come from the properties or from the FONT line.
class BdfParser {
public:
    BdfParser(QByteArrayView text, const FontReadOptions& options) : lines_(text) {
        font_.given_page = options.code_page;
    }

    FontImport parse() {
        FontImport result;
        if (!next_keyword_is("STARTFONT")) {
            result.refusal = QStringLiteral("nem BDF font (nem STARTFONT sorral kezdődik)");
            return result;
        }
        while (!at_end() && result.refusal.isEmpty()) {
            const Line line = split_line(next_line());
            if (line.keyword == "FONTBOUNDINGBOX") {
                // A font box too large for the cell ends the import at once, with its own size in
                // the refusal.
                font_box_ = box_of(line.rest);
                if (!font_box_)
                    result.refusal = error(QStringLiteral("hibás FONTBOUNDINGBOX"));
                else if (font_box_->width > GLYPH_COLUMNS || font_box_->height > GLYPH_ROWS)
                    result.refusal = oversize_refusal(font_box_->width, font_box_->height);
            } else if (line.keyword == "STARTPROPERTIES") {
                read_properties();
            } else if (line.keyword == "FONT") {
                font_name_ = QString::fromLatin1(line.rest);
            } else if (line.keyword == "STARTCHAR") {
                result.refusal = read_char();
            } else if (line.keyword == "ENDFONT") {
                ended_ = true;
                break;
            }
        }
        // Large glyphs are reported after the last one, with the largest width and height found
        // and the font box counted in: a font box of 8x8 and a glyph of 10x7 give 10x8.
        if (result.refusal.isEmpty() && (large_width_ > 0 || large_height_ > 0))
            result.refusal =
                oversize_refusal(std::max(large_width_, font_box_ ? font_box_->width : 0),
                                 std::max(large_height_, font_box_ ? font_box_->height : 0));
        if (!result.refusal.isEmpty())
            return result;
        if (!font_box_) {
            result.refusal = QStringLiteral("hiányzik a FONTBOUNDINGBOX sor");
            return result;
        }
        // A file that breaks off still gives the glyphs read so far.
        if (!ended_)
            font_.warnings << QStringLiteral("a fájl ENDFONT nélkül ér véget");
        font_.codes = codes();
        return place_source_font(std::move(font_));
    }

private:
    bool at_end() const { return lines_.at_end(); }

    // The next line, without reading it: its text and where the one after starts.
    QByteArrayView peek(qsizetype& after) const { return lines_.peek(after); }

    QByteArrayView next_line() {
        // Counting and moving on happen together here, so error() names the line last consumed; a
        // peeked line is not counted yet.
        ++line_number_;
        return lines_.next();
    }

    bool next_keyword_is(QByteArrayView keyword) {
        while (!at_end()) {
            const Line line = split_line(next_line());
            if (line.keyword.isEmpty() || line.keyword == "COMMENT")
                continue;
            return line.keyword == keyword;
        }
        return false;
    }

    QString error(const QString& what) const {
        return QStringLiteral("%1 (%2. sor)").arg(what).arg(line_number_);
    }

    void read_properties() {
        while (!at_end()) {
            const Line line = split_line(next_line());
            if (line.keyword == "ENDPROPERTIES")
                return;
            if (line.keyword == "CHARSET_REGISTRY")
                registry_ = property_value(line.rest);
            else if (line.keyword == "CHARSET_ENCODING")
                encoding_ = property_value(line.rest);
        }
    }

    // The registry and encoding properties, else the last two fields of the
    // XLFD font name ("-misc-fixed-...-iso8859-2").
    FontCodes codes() const {
        QString registry = registry_, encoding = encoding_;
        if (registry.isEmpty()) {
            const QStringList fields = font_name_.split(u'-');
            // The name starts with a hyphen, so its 14 fields split into 15, the first one empty:
            // "-misc-fixed-medium-r-normal--8-80-75-75-c-80-iso8859-2" gives "iso8859" and "2".
            if (fields.size() >= 15) {
                registry = fields[fields.size() - 2];
                encoding = fields.back();
            }
        }
        return codes_from_charset(registry, encoding);
    }

    // STARTCHAR has been read; reads up to ENDCHAR.
    QString read_char() {
        SourceGlyph g;
        std::optional<Box> box;
        bool encoded = false;
        while (!at_end()) {
            // Peeked at first, so that a STARTCHAR or ENDFONT stays unread for parse(), which
            // would otherwise miss the next glyph or the end.
            qsizetype after = 0;
            const Line line = split_line(peek(after));
            if (line.keyword == "STARTCHAR" || line.keyword == "ENDFONT") {
                font_.warnings << QStringLiteral("egy betű ENDCHAR nélkül ér véget");
                break;
            }
            next_line();
            if (line.keyword == "ENCODING") {
                const auto v = integers(line.rest, 1);
                // BDF writes -1 for a glyph outside the encoding; the code then keeps its default,
                // and no warning follows.
                if (v && (*v)[0] >= 0)
                    g.code = static_cast<std::uint32_t>((*v)[0]);
                encoded = true;
            } else if (line.keyword == "BBX") {
                box = box_of(line.rest);
                if (!box)
                    return error(QStringLiteral("hibás BBX"));
                // An oversized glyph is measured and dropped; the empty text returned lets parse()
                // go on and measure the others.
                if (box->width > GLYPH_COLUMNS || box->height > GLYPH_ROWS) {
                    // The refusal names the font's size, once every glyph is seen.
                    large_width_ = std::max(large_width_, box->width);
                    large_height_ = std::max(large_height_, box->height);
                    skip_to_endchar();
                    return {};
                }
            } else if (line.keyword == "BITMAP") {
                if (!box)
                    box = font_box_;
                if (!box)
                    return error(QStringLiteral("a BITMAP előtt nincs BBX"));
                read_bitmap(*box, g);
            } else if (line.keyword == "ENDCHAR") {
                break;
            }
        }
        if (!encoded)
            font_.warnings << QStringLiteral("egy betűnek nincs ENCODING sora");
        // Tested before the glyph is added, so exactly MAX_SOURCE_GLYPHS are accepted and the next
        // one is refused.
        if (font_.glyphs.size() >= MAX_SOURCE_GLYPHS)
            return QStringLiteral("a fontban több mint %1 betű van").arg(MAX_SOURCE_GLYPHS);
        font_.glyphs.push_back(std::move(g));
        return {};
    }

    // Passes over the rest of a glyph that is not kept.
    void skip_to_endchar() {
        while (!at_end()) {
            qsizetype after = 0;
            const Line line = split_line(peek(after));
            if (line.keyword == "STARTCHAR" || line.keyword == "ENDFONT")
                return;
            next_line();
            if (line.keyword == "ENDCHAR")
                return;
        }
    }

    // The rows of hexadecimal digits after BITMAP, each padded to whole bytes.
    void read_bitmap(const Box& box, SourceGlyph& g) {
        g.width = box.width;
        g.height = box.height;
        g.left = box.x;
        g.bottom = box.y;
        bool damaged = false;
        // The height is at most GLYPH_ROWS here: a glyph with a larger BBX was skipped, and a
        // larger font box refused.
        for (int r = 0; r < box.height; ++r) {
            qsizetype after = 0;
            const QByteArrayView row = at_end() ? QByteArrayView() : peek(after).trimmed();
            // A line that is no row of hex digits ends the bitmap early (ENDCHAR, or
            // the next STARTCHAR of a glyph that lost its end).
            const int high = !row.isEmpty() ? hex_digit(row[0]) : -1;
            if (high < 0) {
                damaged = true;
                break;
            }
            next_line();
            const int low = row.size() > 1 ? hex_digit(row[1]) : 0;
            if (low < 0)
                damaged = true;
            // The first two digits fill the byte, the leftmost pixel in the highest bit: "3C"
            // gives 0x3C, and a lone "8" gives 0x80. A bad second digit counts as 0, and digits
            // after the second are passed over.
            g.rows[r] = static_cast<std::uint8_t>((high << 4) | std::max(low, 0));
        }
        // One warning for the glyph, however many rows are bad; the glyph is kept with what was
        // read.
        if (damaged)
            font_.warnings << QStringLiteral("egy betű BITMAP sorai hiányosak vagy hibásak");
    }

    TextLines lines_;
    int line_number_ = 0;
    std::optional<Box> font_box_;
    QString registry_, encoding_, font_name_;
    bool ended_ = false;
    int large_width_ = 0, large_height_ = 0; // the largest glyph too large for the cell
    SourceFont font_;
};

} // namespace

FontImport read_bdf_font(std::span<const std::uint8_t> bytes, const FontReadOptions& options) {
    // Must outlive the parser, which works on its bytes.
    const Inflated file = plain_or_gunzip(bytes);
    if (!file.error.isEmpty()) {
        FontImport refused;
        refused.refusal = file.error;
        return refused;
    }
    return BdfParser(file.bytes, options).parse();
}

bool is_bdf_font(std::span<const std::uint8_t> head) {
    // 64 bytes have room for a byte order mark and the keyword, so a gzipped file need not be
    // unpacked whole to be recognised.
    QByteArray text;
    if (is_gzip(head))
        text = gunzip_head(head, 64);
    else
        text = QByteArray(reinterpret_cast<const char*>(head.data()),
                          static_cast<qsizetype>(std::min<std::size_t>(head.size(), 64)));
    if (text.startsWith("\xEF\xBB\xBF"))
        text.remove(0, 3);
    return text.startsWith("STARTFONT ") || text.startsWith("STARTFONT\t");
}

QByteArray write_bdf_font(const FontData& font) {
    QByteArray out;
    out += "STARTFONT 2.1\n";
    // The last two fields of the name agree with CHARSET_REGISTRY and CHARSET_ENCODING below;
    // codes() falls back on them when the registry is absent.
    out += "FONT -tvc-font-medium-r-normal--8-80-75-75-c-80-iso10646-1\n";
    out += "SIZE 8 75 75\n";
    // The full 8x8 cell with its bottom row below the baseline, in agreement with the ascent of 7
    // and the descent of 1.
    out += "FONTBOUNDINGBOX 8 8 0 -1\n";
    // The properties of the XLFD name, AVERAGE_WIDTH (in tenths of a pixel)
    // among them: bdf2psf takes the console font's width from it.
    const QList<QByteArray> properties{"FOUNDRY \"TVC\"",
                                       "FAMILY_NAME \"TVC Font\"",
                                       "WEIGHT_NAME \"Medium\"",
                                       "SLANT \"R\"",
                                       "SETWIDTH_NAME \"Normal\"",
                                       "ADD_STYLE_NAME \"\"",
                                       "PIXEL_SIZE 8",
                                       "POINT_SIZE 80",
                                       "RESOLUTION_X 75",
                                       "RESOLUTION_Y 75",
                                       "SPACING \"C\"",
                                       "AVERAGE_WIDTH 80",
                                       "FONT_ASCENT 7",
                                       "FONT_DESCENT 1",
                                       "CHARSET_REGISTRY \"ISO10646\"",
                                       "CHARSET_ENCODING \"1\"",
                                       "DEFAULT_CHAR 32"};
    // Counted from the list, so the number stays right when a property is added.
    out += "STARTPROPERTIES " + QByteArray::number(properties.size()) + "\n";
    for (const QByteArray& property : properties)
        out += property + "\n";
    out += "ENDPROPERTIES\n";
    out += "CHARS " + QByteArray::number(GLYPH_COUNT) + "\n";
    for (int slot = 0; slot < GLYPH_COUNT; ++slot) {
        const char32_t c = slot_code_point(slot);
        // Code point 65 gives the name uni0041 here and the decimal 65 in the ENCODING line.
        out += "STARTCHAR uni" + QByteArray::number(c, 16).toUpper().rightJustified(4, '0') + "\n";
        out += "ENCODING " + QByteArray::number(c) + "\n";
        out += "SWIDTH 1000 0\nDWIDTH 8 0\nBBX 8 8 0 -1\nBITMAP\n";
        // Both digits are needed: a row of 05 written as "5" would be read back by read_bitmap()
        // as 50.
        for (const std::uint8_t row : glyph_at(font, slot))
            out += QByteArray::number(row, 16).toUpper().rightJustified(2, '0') + "\n";
        out += "ENDCHAR\n";
    }
    out += "ENDFONT\n";
    return out;
}

} // namespace tvc
