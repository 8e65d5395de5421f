/*
 * Turns the text form of a font into glyph bytes and back. parse_font_source walks through the
 * lines once and is at any time either between glyphs or inside one: a header opens a glyph, and
 * its eighth row closes it and stores it. A fault does not end the walk but is added to the error
 * list, and the state is kept such that the following lines can still be checked.
 * write_font_source produces lines that the same rules accept, and both directions share the two
 * pixel characters.
 */
#include "font_source.h"

#include "model/slot_tables.h"

#include <QList>

#include <algorithm>
#include <array>
#include <optional>

namespace tvc {

namespace {

constexpr QChar LIT = u'#';
constexpr QChar UNLIT = u'.';

bool is_pixel_char(QChar c) {
    return c == LIT || c == UNLIT;
}

// A line of pixel characters only. Outside a glyph it is an error rather than
// a comment: it is almost always a ninth row, and a stray row must not vanish.
bool looks_like_row(QStringView line) {
    if (line.isEmpty())
        return false;
    for (QChar c : line)
        if (!is_pixel_char(c))
            return false;
    return true;
}

// Also drops the CR that splitting at LF leaves on a CR LF line. Leading blanks stay, so an
// indented row fails by its length or its characters.
QStringView trim_end(QStringView line) {
    while (!line.isEmpty() && line.back().isSpace())
        line.chop(1);
    return line;
}

// Checks one pixel row; returns the row byte or the reason it is not one.
std::optional<std::uint8_t> parse_row(QStringView row, QString& error) {
    // The length is checked first, because the loop below indexes eight characters without
    // looking.
    if (row.size() != GLYPH_COLUMNS) {
        error = QStringLiteral("a sor %1 karakter hosszú, pontosan 8 kell").arg(row.size());
        return std::nullopt;
    }
    std::uint8_t byte = 0;
    for (int c = 0; c < GLYPH_COLUMNS; ++c) {
        if (!is_pixel_char(row[c])) {
            error =
                QStringLiteral("tiltott karakter '%1' a(z) %2. oszlopban: csak '#' és '.' lehet")
                    .arg(row[c])
                    .arg(c + 1);
            return std::nullopt;
        }
        if (row[c] == LIT)
            byte = static_cast<std::uint8_t>(byte | column_mask(c));
    }
    return byte;
}

struct Header {
    int slot = -1;
    QString error;
};

// The line has to start with '[', which the caller has checked. In "[33] A" the bracket closes at
// 3, so two characters from position 1 are the number. What follows the bracket is not looked at.
Header parse_header(QStringView line) {
    Header h;
    const qsizetype close = line.indexOf(u']');
    if (close < 0) {
        h.error = QStringLiteral("a glif fejléce '[hely] név' alakú, a ']' hiányzik");
        return h;
    }
    const QStringView digits = line.sliced(1, close - 1);
    bool ok = false;
    const int slot = digits.toInt(&ok);
    // toInt alone would also take a sign or blanks around the number, as in "[+5]". An empty "[]"
    // is refused here as well.
    const bool only_digits =
        !digits.isEmpty() &&
        std::all_of(digits.begin(), digits.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    if (!ok || !only_digits || !is_valid_slot(slot)) {
        h.error = QStringLiteral("érvénytelen hely: '%1' (0..127 kell)").arg(digits);
        return h;
    }
    h.slot = slot;
    return h;
}

} // namespace

FontSource parse_font_source(QStringView text) {
    FontSource src;
    // Lines count from 1, which leaves 0 free for "not yet". The stored line also tells a
    // duplicate's message where the first one stands.
    std::array<int, GLYPH_COUNT> defined_at{}; // line of each slot's header, 0 = not yet
    bool seen_glyph = false;

    int slot = -1;       // the glyph being read; -1 while its header was bad
    int header_line = 0; // line of that glyph's header
    int rows_read = 0;   // rows taken since the header
    bool in_glyph = false;
    Glyph glyph{};

    auto error = [&](int line, const QString& msg) { src.errors.push_back({line, msg}); };
    // Only a glyph with all eight rows gets here, and it is dropped if its header was refused. A
    // short glyph never reaches the font.
    auto finish_glyph = [&] {
        if (slot >= 0)
            set_glyph_at(src.font, slot, glyph);
        in_glyph = false;
    };

    const auto lines = text.split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const int line_no = static_cast<int>(i) + 1;
        const QStringView line = trim_end(lines[i]);

        if (in_glyph) {
            // A new header or an empty line ends a short glyph. Any other line counts as a row, so
            // a comment between the rows is reported as a bad row.
            if (line.startsWith(u'[') || line.isEmpty()) {
                error(header_line,
                      QStringLiteral("a glifnek csak %1 sora van, pontosan 8 kell").arg(rows_read));
                in_glyph = false; // fall through: the line is read as outside a glyph
            } else {
                QString why;
                // A bad row stays blank but still counts, so the rows after it keep their places
                // and the eighth one still closes the glyph.
                if (const auto byte = parse_row(line, why))
                    glyph[rows_read] = *byte;
                else
                    error(line_no, why);
                if (++rows_read == GLYPH_ROWS)
                    finish_glyph();
                continue;
            }
        }

        if (line.isEmpty())
            continue;
        // Has to come before the test for comments: a row such as "########" starts with '#' too
        // and would be skipped as one. For the same reason a line of a lone '#' is an error and
        // not an empty comment.
        if (looks_like_row(line)) {
            error(line_no,
                  QStringLiteral("pixelsor glifen kívül: egy glifnek pontosan 8 sora van"));
        } else if (line.startsWith(u'#')) {
            continue;
        } else if (line.startsWith(u"font ") || line == u"font") {
            // "font" alone leaves an empty view after its four characters, which gets the message
            // about the missing name.
            const QString name = line.sliced(4).trimmed().toString();
            if (name.isEmpty())
                error(line_no, QStringLiteral("a 'font' sorból hiányzik a név"));
            else if (!src.name.isEmpty())
                error(line_no, QStringLiteral("második 'font' sor"));
            else if (seen_glyph)
                error(line_no, QStringLiteral("a 'font' sor az első glif előtt álljon"));
            else
                src.name = name;
        } else if (line.startsWith(u'[')) {
            const Header h = parse_header(line);
            seen_glyph = true;
            slot = h.slot;
            if (!h.error.isEmpty()) {
                error(line_no, h.error);
            } else if (defined_at[slot] != 0) {
                error(line_no, QStringLiteral("a(z) %1. hely már szerepelt a(z) %2. sorban")
                                   .arg(slot)
                                   .arg(defined_at[slot]));
                // The first definition wins. The rows of the second are still read and checked,
                // but go nowhere.
                slot = -1;
            } else {
                defined_at[slot] = line_no;
            }
            // Set for a refused header too, so that its eight rows are read as its own and not
            // reported one by one as stray.
            header_line = line_no;
            rows_read = 0;
            glyph = {};
            in_glyph = true;
        } else {
            error(line_no, QStringLiteral("ismeretlen sor: megjegyzés '#', 'font NÉV', "
                                          "glif fejléc '[hely] név' vagy pixelsor lehet"));
        }
    }
    // Text that ends in a line feed has an empty last line, which closes a short glyph in the
    // loop. This catches a short glyph whose last row ends the text.
    if (in_glyph)
        error(header_line,
              QStringLiteral("a glifnek csak %1 sora van, pontosan 8 kell").arg(rows_read));
    if (src.name.isEmpty())
        error(1, QStringLiteral("hiányzik a 'font NÉV' sor"));
    return src;
}

namespace {

// The informational name after a header: the slot's own character, with words
// for the two that would not read as one.
QString slot_label(int slot) {
    // A space after the bracket would be invisible and is trimmed by the reader. The label is for
    // people only; the number alone decides the slot.
    if (slot == 0)
        return QStringLiteral("space");
    if (slot == SLOT_DEL)
        return QStringLiteral("DEL");
    return SLOT_NAMES[slot];
}

} // namespace

// The name goes out as it is. To be read back it has to be non-blank and on a single line, and
// blanks around it are lost.
QString write_font_source(const FontData& font, const QString& name) {
    QString out;
    out +=
        QStringLiteral("# TVC 8x8 betűkészlet: helyenként egy '[hely] karakter' fejléc és 8 sor,\n"
                       "# '#' világos, '.' sötét képpont.\n");
    out += QStringLiteral("font %1\n").arg(name);
    for (int slot = 0; slot < GLYPH_COUNT; ++slot) {
        // The empty line comes after eight full rows, where the reader skips it; inside a glyph it
        // would end it early.
        out += QStringLiteral("\n[%1] %2\n").arg(slot).arg(slot_label(slot));
        const Glyph g = glyph_at(font, slot);
        for (int r = 0; r < GLYPH_ROWS; ++r) {
            for (int c = 0; c < GLYPH_COLUMNS; ++c)
                out += glyph_pixel(g, c, r) ? LIT : UNLIT;
            out += u'\n';
        }
    }
    return out;
}

} // namespace tvc
