#include "formats/tvc/font_source_text.h"

#include "model/slot_tables.h"

#include <QString>

namespace tvc {

namespace {

// "33: 'A'", "114: '♥' Szív", "95: DEL". Every character stands in quotes, so
// that a slash or a star never meets a comment delimiter and a backslash never
// ends the line. DEL is named, being invisible.
QString slot_label(int slot) {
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
    text += QLatin1StringView("/* ") + slot_label(slot) + QLatin1StringView(" */\n");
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
    text += QLatin1StringView("    ; ") + slot_label(slot) + QLatin1Char('\n');
}

// Room for the whole text at once: about a hundred characters a glyph.
constexpr qsizetype TEXT_RESERVE = GLYPH_COUNT * 112 + 256;

const char* const LAYOUT_NOTE = "Videoton TVC betűkészlet: 128 karakter, karakterenként 8 bájt "
                                "felülről lefelé; a 7. bit a bal szélső képpont";

QString c_text(const FontData& font, SourceKind kind) {
    QString text;
    text.reserve(TEXT_RESERVE);
    text += QStringLiteral("/* ") + QString::fromUtf8(LAYOUT_NOTE) + QStringLiteral(" */\n\n");
    const bool header = kind == SourceKind::CHeader;
    if (header)
        text += QStringLiteral("#ifndef TVC_FONT_H\n#define TVC_FONT_H\n\nstatic ");
    text += QStringLiteral("const unsigned char tvc_font[1024] = {\n");
    for (int slot = 0; slot < GLYPH_COUNT; ++slot)
        append_c_glyph_line(text, font, slot);
    text += QStringLiteral("};\n");
    if (header)
        text += QStringLiteral("\n#endif\n");
    return text;
}

QString asm_text(const FontData& font) {
    QString text;
    text.reserve(TEXT_RESERVE);
    text += QStringLiteral("; ") + QString::fromUtf8(LAYOUT_NOTE) + QStringLiteral("\n\n");
    text += QStringLiteral("tvc_font:\n");
    for (int slot = 0; slot < GLYPH_COUNT; ++slot)
        append_asm_glyph_line(text, font, slot);
    return text;
}

} // namespace

QByteArray font_source_text(const FontData& font, SourceKind kind) {
    const QString text = kind == SourceKind::Z80Asm ? asm_text(font) : c_text(font, kind);
    return text.toUtf8();
}

} // namespace tvc
