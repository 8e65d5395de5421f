/*
 * Holds the fixed tables behind the slots and the lookups over them. HUN_MAP is indexed by slot -
 * FIRST_HUN_SLOT, while ACCENT_BASE_MAP carries its slot numbers and is searched. SLOT_NAMES is
 * filled from the ASCII range and HUN_MAP during static initialisation.
 */
#include "slot_tables.h"

namespace tvc {

// Position decides the slot: the first entry is slot 96 and the heart, at index 18, is slot 114.
// Reordering entries would change which glyph a character selects.
const std::array<HunEntry, HUN_SLOTS.size()> HUN_MAP = {{
    {U'\u00E1', "Kis á"},    {U'\u00E9', "Kis é"},      {U'\u00ED', "Kis í"},
    {U'\u00F3', "Kis ó"},    {U'\u00F6', "Kis ö"},      {U'\u0151', "Kis ő"},
    {U'\u00FA', "Kis ú"},    {U'\u00FC', "Kis ü"},      {U'\u0171', "Kis ű"},
    {U'\u00C1', "Nagy Á"},   {U'\u00C9', "Nagy É"},     {U'\u00CD', "Nagy Í"},
    {U'\u00D3', "Nagy Ó"},   {U'\u00D6', "Nagy Ö"},     {U'\u0150', "Nagy Ő"},
    {U'\u00DA', "Nagy Ú"},   {U'\u00DC', "Nagy Ü"},     {U'\u0170', "Nagy Ű"},
    {U'\u2665', "Szív"},     {U'\u25B2', "Fel Nyíl"},   {U'\u25BC', "Le Nyíl"},
    {U'\u25C4', "Bal Nyíl"}, {U'\u25BA', "Jobb Nyíl"},  {U'\u266A', "Kotta"},
    {U'\u25CF', "Kör"},      {U'\u2588', "Teli Blokk"}, {U'\u2592', "Raszter"},
    {U'\u25C6', "Rombusz"},  {U'\u2020', "Kard"},       {U'\u2605', "Csillag"},
    {U'\u25A2', "Keret"},    {U'\u007E', "Ékezet"},
}};

// Several accented letters share a base: 99, 100 and 101 (ó, ö, ő) all give 79, the slot of 'o'
// (111 - 32).
const std::array<AccentBase, ACCENTED_SLOTS.size()> ACCENT_BASE_MAP = {{
    {96, 65},
    {97, 69},
    {98, 73},
    {99, 79},
    {100, 79},
    {101, 79},
    {102, 85},
    {103, 85},
    {104, 85},
    {105, 33},
    {106, 37},
    {107, 41},
    {108, 47},
    {109, 47},
    {110, 47},
    {111, 53},
    {112, 53},
    {113, 53},
}};

static std::array<QString, GLYPH_COUNT> build_slot_names() {
    std::array<QString, GLYPH_COUNT> names;
    for (int slot = ASCII_SLOTS.first; slot <= ASCII_SLOTS.last; ++slot)
        names[slot] = QString(QChar(ascii_of_slot(slot)));
    for (int slot = HUN_SLOTS.first; slot <= HUN_SLOTS.last; ++slot) {
        // A single code point without a terminator, hence the explicit length 1 below.
        const char32_t cp = HUN_MAP[slot - FIRST_HUN_SLOT].character;
        names[slot] = QString::fromUcs4(&cp, 1);
    }
    return names;
}

const std::array<QString, GLYPH_COUNT> SLOT_NAMES = build_slot_names();

std::optional<int> accented_letter_slot(char32_t character) {
    // Stopping before the icons matters for '~', which is also the character of slot 127: it finds
    // nothing here, so decode_char_to_slot goes on to its ASCII slot 94.
    for (int slot = ACCENTED_SLOTS.first; slot <= ACCENTED_SLOTS.last; ++slot)
        if (HUN_MAP[slot - FIRST_HUN_SLOT].character == character)
            return slot;
    return std::nullopt;
}

QString hun_description(int slot) {
    if (!HUN_SLOTS.contains(slot))
        return {};
    return QString::fromUtf8(HUN_MAP[slot - FIRST_HUN_SLOT].description);
}

std::optional<int> accent_base_slot(int slot) {
    for (const auto& e : ACCENT_BASE_MAP)
        if (e.accented_slot == slot)
            return e.base_slot;
    return std::nullopt;
}

} // namespace tvc
