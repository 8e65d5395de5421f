#include "formats/tvc/font_source_text.h"

#include "model/slot_tables.h"

#include <QFileInfo>
#include <QSet>
#include <QString>

#include <array>

namespace tvc {

namespace {

// "33: 'A'", "114: '♥' Szív", "95: DEL". Every character stands in quotes, so
// that a slash or a star never meets a comment delimiter and a backslash never
// ends the line. DEL is named, being invisible. The 128 labels are the same
// for every font, so they are made once: building them for each line cost
// more than the rest of the text.
QString make_slot_label(int slot) {
    QString label = QString::number(slot) + QStringLiteral(": ");
    if (slot == SLOT_DEL)
        label += QStringLiteral("DEL");
    else
        label += QLatin1Char('\'') + SLOT_NAMES[slot] + QLatin1Char('\'');
    const QString description = hun_description(slot);
    if (!description.isEmpty())
        label += QLatin1Char(' ') + description;
    return label;
}

const QString& slot_label(int slot) {
    static const std::array<QString, GLYPH_COUNT> labels = [] {
        std::array<QString, GLYPH_COUNT> made;
        for (int s = 0; s < GLYPH_COUNT; ++s)
            made[s] = make_slot_label(s);
        return made;
    }();
    return labels[slot];
}

// Two upper-case hex digits of a byte, appended in place: the text has 1024
// of them, and formatting each as a string of its own made writing the font
// ten times slower than scanning it back.
void append_hex2(QString& text, std::uint8_t value) {
    static constexpr char DIGITS[] = "0123456789ABCDEF";
    text += QLatin1Char(DIGITS[value >> 4]);
    text += QLatin1Char(DIGITS[value & 0x0f]);
}

void append_c_glyph_line(QString& text, const FontData& font, int slot) {
    text += QLatin1StringView("    ");
    for (std::size_t r = 0; r < GLYPH_BYTES; ++r) {
        text += QLatin1StringView("0x");
        append_hex2(text, font[slot * GLYPH_BYTES + r]);
        text += QLatin1StringView(", ");
    }
    text += QLatin1StringView("/* ");
    text += slot_label(slot);
    text += QLatin1StringView(" */\n");
}

// `db 03Ch`: a hex number with a leading digit and an `h` suffix, which
// pasmo, sjasmplus, z80asm and the classic assemblers all read.
void append_asm_glyph_line(QString& text, const FontData& font, int slot) {
    text += QLatin1StringView("        db ");
    for (std::size_t r = 0; r < GLYPH_BYTES; ++r) {
        if (r > 0)
            text += QLatin1Char(',');
        text += QLatin1Char('0');
        append_hex2(text, font[slot * GLYPH_BYTES + r]);
        text += QLatin1Char('h');
    }
    text += QLatin1StringView("    ; ");
    text += slot_label(slot);
    text += QLatin1Char('\n');
}

// Room for the whole text at once: about a hundred characters a glyph.
constexpr qsizetype TEXT_RESERVE = GLYPH_COUNT * 112 + 256;

const char* const LAYOUT_NOTE = "Videoton TVC betűkészlet: 128 karakter, karakterenként 8 bájt "
                                "felülről lefelé; a 7. bit a bal szélső képpont";

QString c_text(const FontData& font, SourceKind kind, const QString& identifier) {
    QString text;
    text.reserve(TEXT_RESERVE);
    text += QStringLiteral("/* ") + QString::fromUtf8(LAYOUT_NOTE) + QStringLiteral(" */\n\n");
    const bool header = kind == SourceKind::CHeader;
    const QString guard = identifier.toUpper() + QStringLiteral("_H");
    if (header)
        text += QStringLiteral("#ifndef %1\n#define %1\n\nstatic ").arg(guard);
    text += QStringLiteral("const unsigned char %1[1024] = {\n").arg(identifier);
    for (int slot = 0; slot < GLYPH_COUNT; ++slot)
        append_c_glyph_line(text, font, slot);
    text += QStringLiteral("};\n");
    if (header)
        text += QStringLiteral("\n#endif\n");
    return text;
}

QString asm_text(const FontData& font, const QString& identifier) {
    QString text;
    text.reserve(TEXT_RESERVE);
    text += QStringLiteral("; ") + QString::fromUtf8(LAYOUT_NOTE) + QStringLiteral("\n\n");
    text += identifier + QStringLiteral(":\n");
    for (int slot = 0; slot < GLYPH_COUNT; ++slot)
        append_asm_glyph_line(text, font, slot);
    return text;
}

} // namespace

QByteArray font_source_text(const FontData& font, SourceKind kind, const QString& identifier) {
    const QString& name = is_source_identifier(identifier) ? identifier : DEFAULT_SOURCE_IDENTIFIER;
    const QString text =
        kind == SourceKind::Z80Asm ? asm_text(font, name) : c_text(font, kind, name);
    return text.toUtf8();
}

namespace {

constexpr qsizetype MAX_IDENTIFIER = 63;

// The C keywords (C89 to C23) and what the Z80 assemblers take as a register,
// a condition or a directive rather than a label, in lower case; compared
// without regard to case, since the assemblers ignore it.
const QSet<QString>& reserved_words() {
    static const QSet<QString> words = [] {
        QSet<QString> set;
        for (const char* w :
             {"auto", "break", "case", "char", "const", "continue", "default", "do", "double",
              "else", "enum", "extern", "float", "for", "goto", "if", "inline", "int", "long",
              "register", "restrict", "return", "short", "signed", "sizeof", "static", "struct",
              "switch", "typedef", "union", "unsigned", "void", "volatile", "while", "bool", "true",
              "false", "nullptr", "alignas", "alignof", "constexpr", "static_assert",
              "thread_local", "typeof", "typeof_unqual", "_bool", "_complex", "_imaginary",
              "_alignas", "_alignof", "_atomic", "_generic", "_noreturn", "_static_assert",
              "_thread_local", "_bitint", "_decimal32", "_decimal64", "_decimal128",
              // Z80 registers and conditions
              "a", "b", "c", "d", "e", "h", "l", "i", "r", "f", "af", "bc", "de", "hl", "sp", "ix",
              "iy", "ixh", "ixl", "iyh", "iyl", "pc", "nz", "z", "nc", "po", "pe", "p", "m",
              // assembler directives
              "db", "dw", "ds", "dm", "defb", "defw", "defs", "defm", "org", "equ", "end", "if",
              "else", "endif", "include", "incbin", "macro", "endm", "public", "extrn", "local",
              "proc", "endp", "byte", "word", "block", "align"})
            set.insert(QString::fromLatin1(w));
        return set;
    }();
    return words;
}

bool identifier_char(QChar c, bool first) {
    const bool letter = (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
                        (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || c == QLatin1Char('_');
    return letter || (!first && c >= QLatin1Char('0') && c <= QLatin1Char('9'));
}

} // namespace

bool is_source_identifier(const QString& name) {
    if (name.isEmpty() || name.size() > MAX_IDENTIFIER)
        return false;
    for (qsizetype i = 0; i < name.size(); ++i)
        if (!identifier_char(name.at(i), i == 0))
            return false;
    return !reserved_words().contains(name.toLower());
}

QString source_identifier_for(const QString& path) {
    QString base = QFileInfo(path).fileName();
    // Leading dots start no extension; the rest goes from the first dot on,
    // so that "font.h.gz" and "font.h" both give "font".
    qsizetype start = 0;
    while (start < base.size() && base.at(start) == QLatin1Char('.'))
        ++start;
    const qsizetype dot = base.indexOf(QLatin1Char('.'), start);
    base = base.mid(start, dot < 0 ? -1 : dot - start);

    QString name;
    bool has_alnum = false;
    for (QChar c : base.normalized(QString::NormalizationForm_KD)) {
        if (c.category() == QChar::Mark_NonSpacing)
            continue; // the accent of a decomposed letter
        if (identifier_char(c, false) && c != QLatin1Char('_')) {
            name += c;
            has_alnum = true;
        } else {
            name += QLatin1Char('_');
        }
    }
    if (!has_alnum)
        return DEFAULT_SOURCE_IDENTIFIER;
    if (name.at(0).isDigit())
        name.prepend(QStringLiteral("font_"));
    name.truncate(MAX_IDENTIFIER);
    if (reserved_words().contains(name.toLower()))
        name += QStringLiteral("_font");
    return name;
}

} // namespace tvc
