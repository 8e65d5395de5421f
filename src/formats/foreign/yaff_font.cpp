#include "formats/foreign/yaff_font.h"

#include "formats/placement/glyph_placement.h"
#include "formats/foreign/gzip_data.h"
#include "formats/placement/slot_unicode.h"

#include <QList>
#include <QString>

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

bool is_key(QByteArrayView key) {
    if (key.isEmpty())
        return false;
    for (const char c : key)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
              c == '_' || c == '-' || c == '.'))
            return false;
    return true;
}

// Keys compare without case, with '-' and '_' the same.
QByteArray normal_key(QByteArrayView key) {
    QByteArray k = key.toByteArray().toLower();
    k.replace('_', '-');
    return k;
}

std::optional<int> integer(QByteArrayView text) {
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    if (!ok || v < -1000 || v > 1000)
        return std::nullopt;
    return v;
}

// One element of a character label: u+XXXX or 'text'.
bool add_character_element(QByteArrayView e, std::vector<char32_t>& out) {
    if (e.size() >= 2 && (e.startsWith("u+") || e.startsWith("U+"))) {
        bool ok = false;
        const uint v = e.sliced(2).toUInt(&ok, 16);
        if (!ok || v > 0x10FFFF)
            return false;
        out.push_back(v);
        return true;
    }
    if (e.size() >= 2 && e.front() == '\'' && e.back() == '\'')
        e = e.sliced(1, e.size() - 2);
    for (const uint c : QString::fromUtf8(e).toUcs4())
        out.push_back(c);
    return !e.isEmpty();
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
void apply_label(QByteArrayView label, SourceGlyph& g) {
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
        for (const QByteArrayView e : QByteArray(label.toByteArray()).split(','))
            if (!add_character_element(e.trimmed(), sequence))
                return;
    } else {
        add_character_element(label, sequence);
    }
    if (sequence.size() == 1)
        g.characters.push_back(sequence.front());
    else if (const auto c = composed_character(sequence))
        g.composed.push_back(*c);
}

CodePage code_page_of_encoding(QByteArrayView name) {
    QByteArray n = name.toByteArray().toLower();
    n.replace("-", "").replace("_", "").replace(" ", "");
    if (n == "unicode" || n == "iso10646" || n == "ucs" || n == "ucs2")
        return CodePage::Unicode;
    if (n == "iso88591" || n == "latin1" || n == "ascii" || n == "usascii")
        return CodePage::Latin1;
    if (n == "iso88592" || n == "latin2")
        return CodePage::Latin2;
    if (n == "windows1250" || n == "cp1250")
        return CodePage::Windows1250;
    if (n == "windows1252" || n == "cp1252")
        return CodePage::Windows1252;
    if (n == "cp437" || n == "cp852" || n == "ibm437" || n == "ibm852")
        return CodePage::PcRom;
    return CodePage::Unknown;
}

// Metrics that may be given for the whole font and for each glyph (the two add up).
struct Offsets {
    int left = 0, shift_up = 0;
    bool shift_given = false;
};

bool apply_metric(QByteArrayView key, QByteArrayView value, Offsets& o) {
    const QByteArray k = normal_key(key);
    if (k == "left-bearing") {
        if (const auto v = integer(value))
            o.left += *v;
        return true;
    }
    if (k == "shift-up") {
        if (const auto v = integer(value)) {
            o.shift_up += *v;
            o.shift_given = true;
        }
        return true;
    }
    if (k == "offset") { // deprecated: left bearing and shift-up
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
    explicit YaffParser(QByteArrayView text) : text_(text) {}

    FontImport parse() {
        while (pos_ < text_.size() && refusal_.isEmpty())
            take_line(next_line());
        finish_glyph();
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
        font_.code_page = code_page_;
        return place_source_font(std::move(font_));
    }

private:
    enum class State { Between, Labels, Rows, GlyphProperties, PropertyValue };

    QByteArrayView next_line() {
        qsizetype end = text_.indexOf('\n', pos_);
        if (end < 0)
            end = text_.size();
        const QByteArrayView line = text_.sliced(pos_, end - pos_);
        pos_ = end + 1;
        return line;
    }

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
            state_ = State::GlyphProperties;
            [[fallthrough]];
        case State::GlyphProperties:
            if (const qsizetype colon = text.indexOf(':'); colon > 0)
                apply_metric(text.first(colon).trimmed(), text.sliced(colon + 1), glyph_offsets_);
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
                labels_.push_back(before.toByteArray());
            state_ = State::Labels;
            return;
        }
        labels_.clear();
        state_ = State::Between;
        if (is_key(before))
            global_property(before, after);
    }

    void global_property(QByteArrayView key, QByteArrayView value) {
        const QByteArray k = normal_key(key);
        if (apply_metric(key, value, global_))
            return;
        if (k == "descent") {
            if (const auto v = integer(value))
                descent_ = *v;
        } else if (k == "encoding") {
            code_page_ = code_page_of_encoding(value);
        }
    }

    // Keeps the first 8 rows, and the whole size for the refusal of a larger glyph.
    void add_row(QByteArrayView text) {
        if (!rows_.isEmpty() && text.size() != rows_.front().size())
            row_trouble_ = true;
        ++row_count_;
        row_width_ = std::max(row_width_, text.size());
        if (rows_.size() < GLYPH_ROWS)
            rows_.push_back(text.toByteArray());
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
        if (width > GLYPH_COLUMNS || height > GLYPH_ROWS) {
            refusal_ = oversize_refusal(width, height);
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
        for (const QByteArray& label : labels_)
            apply_label(label, g);
        if (font_.glyphs.size() >= MAX_SOURCE_GLYPHS) {
            refusal_ = QStringLiteral("a fontban több mint %1 betű van").arg(MAX_SOURCE_GLYPHS);
            return;
        }
        font_.glyphs.push_back(std::move(g));
        glyph_shift_given_.push_back(glyph_offsets_.shift_given);
        rows_.clear();
        labels_.clear();
        glyph_offsets_ = {};
        row_trouble_ = false;
        row_count_ = 0;
        row_width_ = 0;
        state_ = State::Between;
    }

    void warn(const QString& text) {
        if (!font_.warnings.contains(text))
            font_.warnings << text;
    }

    QByteArrayView text_;
    qsizetype pos_ = 0;
    State state_ = State::Between;
    QList<QByteArray> labels_;
    QList<QByteArray> rows_;
    bool row_trouble_ = false;
    int row_count_ = 0;
    qsizetype row_width_ = 0;
    Offsets glyph_offsets_;
    Offsets global_;
    std::optional<int> descent_;
    CodePage code_page_ = CodePage::Unknown;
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

FontImport read_yaff_font(std::span<const std::uint8_t> bytes) {
    const Inflated file = plain_or_gunzip(bytes);
    if (!file.error.isEmpty()) {
        FontImport refused;
        refused.refusal = file.error;
        return refused;
    }
    const QByteArray text = normal_line_ends(file.bytes);
    return YaffParser(text).parse();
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
