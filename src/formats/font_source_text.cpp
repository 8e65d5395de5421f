#include "formats/font_source_text.h"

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

// Two upper-case hex digits of a byte.
QString hex2(std::uint8_t value) {
    return QStringLiteral("%1").arg(unsigned{value}, 2, 16, QLatin1Char('0')).toUpper();
}

QString c_glyph_line(const FontData& font, int slot) {
    QString line = QStringLiteral("    ");
    for (std::size_t r = 0; r < GLYPH_BYTES; ++r)
        line += QStringLiteral("0x") + hex2(font[slot * GLYPH_BYTES + r]) + QStringLiteral(", ");
    return line + QStringLiteral("/* ") + slot_label(slot) + QStringLiteral(" */\n");
}

// `db 03Ch`: a hex number with a leading digit and an `h` suffix, which
// pasmo, sjasmplus, z80asm and the classic assemblers all read.
QString asm_glyph_line(const FontData& font, int slot) {
    QString line = QStringLiteral("        db ");
    for (std::size_t r = 0; r < GLYPH_BYTES; ++r) {
        if (r > 0)
            line += QLatin1Char(',');
        line += QLatin1Char('0') + hex2(font[slot * GLYPH_BYTES + r]) + QLatin1Char('h');
    }
    return line + QStringLiteral("    ; ") + slot_label(slot) + QLatin1Char('\n');
}

const char* const LAYOUT_NOTE = "Videoton TVC betűkészlet: 128 karakter, karakterenként 8 bájt "
                                "felülről lefelé; a 7. bit a bal szélső képpont";

QString c_text(const FontData& font, SourceKind kind) {
    QString text =
        QStringLiteral("/* ") + QString::fromUtf8(LAYOUT_NOTE) + QStringLiteral(" */\n\n");
    const bool header = kind == SourceKind::CHeader;
    if (header)
        text += QStringLiteral("#ifndef TVC_FONT_H\n#define TVC_FONT_H\n\nstatic ");
    text += QStringLiteral("const unsigned char tvc_font[1024] = {\n");
    for (int slot = 0; slot < GLYPH_COUNT; ++slot)
        text += c_glyph_line(font, slot);
    text += QStringLiteral("};\n");
    if (header)
        text += QStringLiteral("\n#endif\n");
    return text;
}

QString asm_text(const FontData& font) {
    QString text = QStringLiteral("; ") + QString::fromUtf8(LAYOUT_NOTE) + QStringLiteral("\n\n");
    text += QStringLiteral("tvc_font:\n");
    for (int slot = 0; slot < GLYPH_COUNT; ++slot)
        text += asm_glyph_line(font, slot);
    return text;
}

} // namespace

QByteArray font_source_text(const FontData& font, SourceKind kind) {
    const QString text = kind == SourceKind::Z80Asm ? asm_text(font) : c_text(font, kind);
    return text.toUtf8();
}

} // namespace tvc
