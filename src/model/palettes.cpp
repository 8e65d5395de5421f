/*
 * Keeps the palette table private to this file and exposes it as a span, which the lookup by name
 * searches in order.
 */
#include "palettes.h"

namespace tvc {

namespace {

constexpr auto PALETTE_ROWS = std::to_array<Palette>({
    {"Alapértelmezett (Zöld, Sárga, Fehér)",
     {{{0, 0, 0}, {0, 200, 0}, {230, 230, 0}, {255, 255, 255}}}},
    {"Retro Cián / Magenta", {{{0, 0, 0}, {0, 220, 220}, {220, 0, 220}, {255, 255, 255}}}},
    {"Parázs / Tűz", {{{0, 0, 0}, {200, 50, 0}, {240, 180, 0}, {255, 255, 200}}}},
    {"Monokróm Zöld", {{{0, 20, 0}, {0, 120, 0}, {0, 200, 0}, {100, 255, 100}}}},
    {"Monokróm Borostyán", {{{20, 10, 0}, {150, 80, 0}, {220, 130, 0}, {255, 200, 50}}}},
});

} // namespace

const std::span<const Palette> TVC_PALETTES{PALETTE_ROWS};

// Compares the whole name exactly, case included. The reference points into the static table, so
// it stays valid after the call.
const Palette& palette_named(const QString& palette_name) {
    for (const auto& p : TVC_PALETTES)
        if (palette_name == QString::fromUtf8(p.name))
            return p;
    return TVC_PALETTES[0];
}

QString palette_display_name(const Palette& p) {
    return QString::fromUtf8(p.name);
}

// Each channel is padded to two hex digits, so {0, 200, 0} gives "#00c800" and the length is
// always seven.
QString colour_hex(Rgb c) {
    return QStringLiteral("#%1%2%3")
        .arg(c.r, 2, 16, QLatin1Char('0'))
        .arg(c.g, 2, 16, QLatin1Char('0'))
        .arg(c.b, 2, 16, QLatin1Char('0'));
}

} // namespace tvc
