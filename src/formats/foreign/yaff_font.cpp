#include "formats/foreign/yaff_font.h"

#include "formats/foreign/gzip_data.h"
#include "formats/foreign/text_lines.h"
#include "formats/placement/glyph_placement.h"
#include "formats/placement/slot_unicode.h"

#include <QList>
#include <QString>

#include <algorithm>
#include <optional>

namespace tvc {
namespace {

constexpr qsizetype MAX_LABELS = 64;

bool is_indented(QByteArrayView line) {
    return !line.isEmpty() && (line.front() == ' ' || line.front() == '\t');
}

bool is_pixel_row(QByteArrayView text) {
    if (text == "-")
        return true;
    if (text.isEmpty())
        return false;
    for (const char c : text)
        if (c != '.' && c != '@')
            return false;
    return true;
}

// A row of a greyscale glyph: '.' and '@' for the lightest and darkest ink,
// digits and letters for the levels between (two hex digits a pixel for 256).
bool is_grey_row(QByteArrayView text) {
    bool between = false, extreme = false;
    for (const char c : text) {
        const bool level =
            (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!level && c != '.' && c != '@')
            return false;
        between = between || level;
        extreme = extreme || !level;
    }
    return between && extreme;
}

bool is_key(QByteArrayView key) {
    if (key.isEmpty())
        return false;
    for (const char c : key)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
              c == '_' || c == '-' || c == '.'))
            return false;
    return true;
}

// Keys compare without case, with '-' and '_' the same; `name` is lower
// case with '-'. No copy: a glyph's properties are compared line by line.
bool key_is(QByteArrayView key, QByteArrayView name) {
    if (key.size() != name.size())
        return false;
    for (qsizetype i = 0; i < key.size(); ++i) {
        char c = key[i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        else if (c == '_')
            c = '-';
        if (c != name[i])
            return false;
    }
    return true;
}

std::optional<int> integer(QByteArrayView text) {
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    if (!ok || v < -1000 || v > 1000)
        return std::nullopt;
    return v;
}

// One element of a character label: u+XXXX, or text (its quotes removed).
bool add_character_element(QByteArrayView e, bool quoted, std::vector<char32_t>& out) {
    if (!quoted && e.size() >= 2 && (e.startsWith("u+") || e.startsWith("U+"))) {
        bool ok = false;
        const uint v = e.sliced(2).toUInt(&ok, 16);
        if (!ok || v > 0x10FFFF)
            return false;
        out.push_back(v);
        return true;
    }
    for (const uint c : QString::fromUtf8(e).toUcs4())
        out.push_back(c);
    return !e.isEmpty();
}

bool is_blank_char(char c) {
    return c == ' ' || c == '\t';
}

// The end of the quoted element that starts at `at`: the first quote after at
// least one character that a comma or the label's end follows, so that the
// comma, the quote and the double quote stay whole (',' ''' '"'); -1 if none.
qsizetype quoted_element_end(QByteArrayView label, qsizetype at) {
    for (qsizetype q = at + 2; q < label.size(); ++q) {
        if (label[q] != '\'')
            continue;
        qsizetype next = q + 1;
        while (next < label.size() && is_blank_char(label[next]))
            ++next;
        if (next == label.size() || label[next] == ',')
            return q;
    }
    return -1;
}

// The code points of a character label: elements separated by commas, each
// u+XXXX or text in single quotes.
bool character_label_elements(QByteArrayView label, std::vector<char32_t>& out) {
    qsizetype at = 0;
    while (at < label.size()) {
        while (at < label.size() && is_blank_char(label[at]))
            ++at;
        if (at == label.size())
            return false;
        if (label[at] == '\'') {
            const qsizetype end = quoted_element_end(label, at);
            if (end < 0 || !add_character_element(label.sliced(at + 1, end - at - 1), true, out))
                return false;
            at = end + 1;
        } else {
            qsizetype end = label.indexOf(',', at);
            if (end < 0)
                end = label.size();
            if (!add_character_element(label.sliced(at, end - at).trimmed(), false, out))
                return false;
            at = end;
        }
        while (at < label.size() && is_blank_char(label[at]))
            ++at;
        if (at < label.size() && label[at] == ',' && ++at == label.size())
            return false; // a trailing comma
    }
    return !out.empty();
}

std::optional<std::uint32_t> codepoint_label(QByteArrayView label) {
    if (label.contains(','))
        return std::nullopt; // a multi-byte code sequence: no 8-bit code
    bool ok = false;
    uint v = 0;
    if (label.startsWith("0x") || label.startsWith("0X"))
        v = label.sliced(2).toUInt(&ok, 16);
    else if (label.startsWith("0o") || label.startsWith("0O"))
        v = label.sliced(2).toUInt(&ok, 8);
    else
        v = label.toUInt(&ok, 10);
    if (!ok)
        return std::nullopt;
    return v;
}

// Applies one label to a glyph: codepoint labels give its code, character
// labels its characters; tags name it only.
void apply_label(QByteArrayView label, SourceGlyph& g, SequenceComposer& composer) {
    if (label.isEmpty() || label.front() == '"')
        return;
    const char first = label.front();
    if (first >= '0' && first <= '9') {
        if (const auto code = codepoint_label(label); code && !g.code)
            g.code = code;
        return;
    }
    const bool quoted = first == '\'';
    const bool unicode = label.startsWith("u+") || label.startsWith("U+");
    const bool non_ascii = static_cast<unsigned char>(first) >= 0x80;
    const bool single = QString::fromUtf8(label).toUcs4().size() == 1;
    if (!quoted && !unicode && !non_ascii && !single)
        return; // a tag
    std::vector<char32_t> sequence;
    if (quoted || unicode) {
        if (!character_label_elements(label, sequence))
            return;
    } else {
        add_character_element(label, false, sequence);
    }
    if (sequence.size() == 1)
        g.characters.push_back(sequence.front());
    else if (const auto c = composer.compose(sequence))
        g.composed.push_back(*c);
}

// Metrics that may be given for the whole font and for each glyph (the two add up).
struct Offsets {
    int left = 0, shift_up = 0;
    bool shift_given = false;
};

bool apply_metric(QByteArrayView key, QByteArrayView value, Offsets& o) {
    if (key_is(key, "left-bearing")) {
        if (const auto v = integer(value))
            o.left += *v;
        return true;
    }
    if (key_is(key, "shift-up")) {
        if (const auto v = integer(value)) {
            o.shift_up += *v;
            o.shift_given = true;
        }
        return true;
    }
    if (key_is(key, "offset")) { // deprecated: left bearing and shift-up
        const QList<QByteArray> parts = value.toByteArray().simplified().split(' ');
        if (parts.size() == 2) {
            const auto x = integer(parts[0]), y = integer(parts[1]);
            if (x && y) {
                o.left += *x;
                o.shift_up += *y;
                o.shift_given = true;
            }
        }
        return true;
    }
    return false;
}

class YaffParser {
public:
    YaffParser(QByteArrayView text, const FontReadOptions& options) : lines_(text) {
        font_.given_page = options.code_page;
    }

    FontImport parse() {
        while (!lines_.at_end() && refusal_.isEmpty())
            take_line(lines_.next());
        finish_glyph();
        if (refusal_.isEmpty() && (levels_ > 2 || grey_rows_))
            refusal_ = greyscale_refusal();
        if (refusal_.isEmpty() && oversize_)
            refusal_ = oversize_refusal(max_width_, max_height_);
        if (!refusal_.isEmpty()) {
            FontImport refused;
            refused.refusal = refusal_;
            return refused;
        }
        if (font_.glyphs.empty()) {
            FontImport refused;
            refused.refusal = QStringLiteral("nem yaff font: nincs benne '.' és '@' jelekkel "
                                             "rajzolt betű");
            return refused;
        }
        // Without a global shift-up the descent says where the baseline is.
        const int shift_up = global_.shift_given ? global_.shift_up : -descent_.value_or(0);
        for (auto& g : font_.glyphs) {
            g.left += global_.left;
            g.bottom += shift_up;
        }
        font_.baseline_known = global_.shift_given || descent_.has_value() ||
                               std::find(glyph_shift_given_.begin(), glyph_shift_given_.end(),
                                         true) != glyph_shift_given_.end();
        font_.codes = codes_;
        if (const QString warning = composer_.warning(); !warning.isEmpty())
            font_.warnings << warning;
        return place_source_font(std::move(font_));
    }

private:
    enum class State { Between, Labels, Rows, GreyRows, GlyphProperties, PropertyValue };

    void take_line(QByteArrayView line) {
        const QByteArrayView text = line.trimmed();
        if (text.isEmpty()) {
            if (state_ == State::Rows)
                state_ = State::GlyphProperties;
            return;
        }
        if (is_indented(line))
            take_indented(text);
        else if (line.front() != '#')
            take_unindented(text);
    }

    void take_indented(QByteArrayView text) {
        switch (state_) {
        case State::Labels:
            if (is_pixel_row(text)) {
                state_ = State::Rows;
                add_row(text);
            } else if (is_grey_row(text)) {
                state_ = State::GreyRows; // a greyscale glyph, or a value such as "1.0"
                grey_width_ = text.size();
                labels_.clear();
            } else {
                state_ = State::PropertyValue; // the "labels" were a property key
                labels_.clear();
            }
            break;
        case State::Rows:
            if (is_pixel_row(text)) {
                add_row(text);
                break;
            }
            if (is_grey_row(text) && text.size() == rows_.front().size())
                grey_rows_ = true;
            state_ = State::GlyphProperties;
            [[fallthrough]];
        case State::GlyphProperties:
            if (const qsizetype colon = text.indexOf(':'); colon > 0)
                apply_metric(text.first(colon).trimmed(), text.sliced(colon + 1), glyph_offsets_);
            break;
        case State::GreyRows:
            // Two rows of the same length make a glyph.
            if (text.size() == grey_width_ && (is_grey_row(text) || is_pixel_row(text)))
                grey_rows_ = true;
            state_ = State::PropertyValue;
            break;
        case State::Between:
        case State::PropertyValue:
            break;
        }
    }

    // A label line ("u+0041:") or a property ("shift-up: -1", or "notice:"
    // with its value on the indented lines below).
    void take_unindented(QByteArrayView text) {
        if (state_ == State::Rows || state_ == State::GlyphProperties)
            finish_glyph();
        qsizetype colon = text.indexOf(':');
        if (text.front() == '\'' || text.front() == '"') {
            const qsizetype close = text.indexOf(text.front(), 1);
            colon = close > 0 ? text.indexOf(':', close) : -1;
        }
        if (colon <= 0) {
            warn(QStringLiteral("érthetetlen sorokat kihagytunk"));
            return;
        }
        const QByteArrayView before = text.first(colon).trimmed();
        const QByteArrayView after = text.sliced(colon + 1).trimmed();
        if (after.isEmpty()) {
            if (state_ != State::Labels)
                labels_.clear();
            if (labels_.size() < MAX_LABELS) // a glyph has a few; a flood of them is no font
                labels_.push_back(before);
            state_ = State::Labels;
            return;
        }
        labels_.clear();
        state_ = State::Between;
        if (is_key(before))
            global_property(before, after);
    }

    void global_property(QByteArrayView key, QByteArrayView value) {
        if (apply_metric(key, value, global_))
            return;
        if (key_is(key, "descent")) {
            if (const auto v = integer(value))
                descent_ = *v;
        } else if (key_is(key, "encoding")) {
            codes_ = codes_from_encoding_name(QString::fromUtf8(value));
        } else if (key_is(key, "levels")) {
            levels_ = integer(value).value_or(0);
        }
    }

    // Keeps the first 8 rows, and the whole size for the refusal of a larger glyph.
    void add_row(QByteArrayView text) {
        if (!rows_.isEmpty() && text.size() != rows_.front().size())
            row_trouble_ = true;
        ++row_count_;
        row_width_ = std::max(row_width_, text.size());
        if (rows_.size() < GLYPH_ROWS)
            rows_.push_back(text);
    }

    void finish_glyph() {
        if (rows_.isEmpty()) {
            labels_.clear();
            state_ = State::Between;
            return;
        }
        SourceGlyph g;
        const bool empty = rows_.size() == 1 && rows_.front() == "-";
        const int width = empty ? 0 : static_cast<int>(std::min<qsizetype>(row_width_, 100000));
        const int height = empty ? 0 : row_count_;
        // A glyph too large for the cell is not kept; the refusal names the
        // largest width and height of all glyphs, the font's own size.
        max_width_ = std::max(max_width_, width);
        max_height_ = std::max(max_height_, height);
        if (width > GLYPH_COLUMNS || height > GLYPH_ROWS) {
            oversize_ = true;
            drop_glyph();
            return;
        }
        if (row_trouble_)
            warn(QStringLiteral("egy betű sorai nem egyforma hosszúak"));
        g.width = width;
        g.height = height;
        for (int r = 0; r < height; ++r)
            for (int c = 0; c < std::min<int>(width, rows_[r].size()); ++c)
                if (rows_[r][c] == '@')
                    g.rows[r] = static_cast<std::uint8_t>(g.rows[r] | column_mask(c));
        g.left = glyph_offsets_.left;
        g.bottom = glyph_offsets_.shift_up;
        for (const QByteArrayView label : labels_)
            apply_label(label, g, composer_);
        if (font_.glyphs.size() >= MAX_SOURCE_GLYPHS) {
            refusal_ = QStringLiteral("a fontban több mint %1 betű van").arg(MAX_SOURCE_GLYPHS);
            return;
        }
        font_.glyphs.push_back(std::move(g));
        glyph_shift_given_.push_back(glyph_offsets_.shift_given);
        drop_glyph();
    }

    // Forgets the glyph being read, kept or not.
    void drop_glyph() {
        rows_.clear();
        labels_.clear();
        glyph_offsets_ = {};
        row_trouble_ = false;
        row_count_ = 0;
        row_width_ = 0;
        state_ = State::Between;
    }

    QString greyscale_refusal() const {
        const QString levels =
            levels_ > 2 ? QStringLiteral(" (%1 árnyalat)").arg(levels_) : QString();
        return QStringLiteral("a font szürkeárnyalatos%1: a TVC betűinek képpontja csak "
                              "világos vagy sötét lehet")
            .arg(levels);
    }

    void warn(const QString& text) {
        if (!font_.warnings.contains(text))
            font_.warnings << text;
    }

    TextLines lines_;
    SequenceComposer composer_;
    State state_ = State::Between;
    // Views into the text, which outlives the parser.
    QList<QByteArrayView> labels_;
    QList<QByteArrayView> rows_;
    bool row_trouble_ = false;
    int row_count_ = 0;
    qsizetype row_width_ = 0;
    Offsets glyph_offsets_;
    Offsets global_;
    std::optional<int> descent_;
    FontCodes codes_;
    int levels_ = 0;         // the "levels" property: more than 2 is greyscale
    bool grey_rows_ = false; // rows drawn with ink levels between '.' and '@'
    qsizetype grey_width_ = 0;
    bool oversize_ = false;
    int max_width_ = 0, max_height_ = 0;
    std::vector<bool> glyph_shift_given_;
    SourceFont font_;
    QString refusal_;
};

QByteArray normal_line_ends(QByteArray text) {
    if (text.startsWith("\xEF\xBB\xBF"))
        text.remove(0, 3);
    text.replace("\r\n", "\n");
    text.replace('\r', '\n');
    return text;
}

} // namespace

FontImport read_yaff_font(std::span<const std::uint8_t> bytes, const FontReadOptions& options) {
    const Inflated file = plain_or_gunzip(bytes);
    if (!file.error.isEmpty()) {
        FontImport refused;
        refused.refusal = file.error;
        return refused;
    }
    QByteArrayView text = file.bytes;
    if (text.startsWith("\xEF\xBB\xBF"))
        text = text.sliced(3);
    return YaffParser(text, options).parse();
}

bool is_yaff_font(std::span<const std::uint8_t> head) {
    QByteArray text = is_gzip(head) ? gunzip_head(head, CONTENT_TEST_BYTES)
                                    : QByteArray(reinterpret_cast<const char*>(head.data()),
                                                 static_cast<qsizetype>(head.size()));
    if (text.contains('\0'))
        return false;
    text = normal_line_ends(text);
    // Every line before the first glyph row is a comment, a property, a label or
    // an indented property value; the row follows a label.
    bool after_label = false;
    for (const QByteArrayView line : text.split('\n')) {
        const QByteArrayView t = line.trimmed();
        if (t.isEmpty() || line.front() == '#')
            continue;
        if (is_indented(line)) {
            if (after_label && is_pixel_row(t) && t != "-")
                return true;
            after_label = false;
            continue;
        }
        const qsizetype colon = t.indexOf(':');
        if (colon <= 0)
            return false;
        after_label = t.sliced(colon + 1).trimmed().isEmpty();
    }
    return false;
}

QByteArray write_yaff_font(const FontData& font) {
    QByteArray out;
    out += "# A Videoton TVC character set: 128 glyphs of 8x8 pixels.\n";
    out += "yaff-version: 1.0\n";
    out += "name: TVC font\n";
    out += "spacing: character-cell\n";
    out += "shift-up: -1\n\n";
    for (int slot = 0; slot < GLYPH_COUNT; ++slot) {
        const char32_t c = slot_code_point(slot);
        out += "u+" + QByteArray::number(c, 16).toUpper().rightJustified(4, '0') + ":\n";
        const Glyph g = glyph_at(font, slot);
        for (int r = 0; r < GLYPH_ROWS; ++r) {
            out += "    ";
            for (int col = 0; col < GLYPH_COLUMNS; ++col)
                out += glyph_pixel(g, col, r) ? '@' : '.';
            out += '\n';
        }
        out += '\n';
    }
    return out;
}

} // namespace tvc
