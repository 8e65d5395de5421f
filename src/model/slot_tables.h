#pragma once
// What each of the 128 slots stands for: its display character, the Hungarian
// description of the accented letters and icons, and the base letter of each
// accented letter.

#include "font_data.h"

#include <QString>

#include <array>
#include <optional>

namespace tvc {

// A run of consecutive slots, both ends included.
struct SlotRange {
    int first;
    int last;
    constexpr bool contains(int slot) const { return slot >= first && slot <= last; }
    constexpr int size() const { return last - first + 1; }
};

// Slots 0..95 stand for the ASCII codes 32..127.
inline constexpr int FIRST_ASCII_CODE = 32;
inline constexpr SlotRange ASCII_SLOTS{0, 95};
inline constexpr int slot_of_ascii(int code) {
    return code - FIRST_ASCII_CODE;
}
inline constexpr int ascii_of_slot(int slot) {
    return slot + FIRST_ASCII_CODE;
}

inline constexpr int SLOT_SPACE = slot_of_ascii(' ');
inline constexpr int SLOT_AT = slot_of_ascii('@');
// Slot of the capital A: the selection at start and after a new font.
inline constexpr int SLOT_CAPITAL_A = slot_of_ascii('A');
inline constexpr int SLOT_SMALL_A = slot_of_ascii('a');
// Code 127, the DEL control character.
inline constexpr int SLOT_DEL = ASCII_SLOTS.last;

inline constexpr SlotRange CAPITAL_LETTER_SLOTS{SLOT_CAPITAL_A, slot_of_ascii('Z')};
inline constexpr SlotRange SMALL_LETTER_SLOTS{SLOT_SMALL_A, slot_of_ascii('z')};
// From a capital letter's slot to its small letter's.
inline constexpr int CASE_DISTANCE = SLOT_SMALL_A - SLOT_CAPITAL_A;

// The HUN_MAP slots: á é í ó ö ő ú ü ű, then Á É Í Ó Ö Ő Ú Ü Ű, then the icons.
inline constexpr SlotRange SMALL_ACCENTED_SLOTS{96, 104};
inline constexpr SlotRange CAPITAL_ACCENTED_SLOTS{105, 113};
inline constexpr SlotRange ACCENTED_SLOTS{SMALL_ACCENTED_SLOTS.first, CAPITAL_ACCENTED_SLOTS.last};
inline constexpr SlotRange ICON_SLOTS{114, GLYPH_COUNT - 1};
inline constexpr SlotRange HUN_SLOTS{SMALL_ACCENTED_SLOTS.first, ICON_SLOTS.last};
inline constexpr SlotRange ALL_SLOTS{0, GLYPH_COUNT - 1};

// The icons, in HUN_MAP order.
enum IconSlot : int {
    SLOT_HEART = ICON_SLOTS.first,
    SLOT_UP_ARROW,
    SLOT_DOWN_ARROW,
    SLOT_LEFT_ARROW,
    SLOT_RIGHT_ARROW,
    SLOT_NOTE,
    SLOT_CIRCLE,
    SLOT_FULL_BLOCK,
    SLOT_RASTER,
    SLOT_RHOMBUS,
    SLOT_SWORD,
    SLOT_STAR,
    SLOT_FRAME,
    SLOT_ACCENT,
};
static_assert(SLOT_ACCENT == ICON_SLOTS.last);

inline constexpr int FIRST_HUN_SLOT = HUN_SLOTS.first;
inline constexpr int FIRST_ACCENTED_CAPITAL_SLOT = CAPITAL_ACCENTED_SLOTS.first;
inline constexpr int FIRST_ICON_SLOT = ICON_SLOTS.first;

struct HunEntry {
    char32_t character;
    const char* description; // UTF-8
};

// Slots 96..127 in order: the eighteen accented letters, then the fourteen icons.
extern const std::array<HunEntry, HUN_SLOTS.size()> HUN_MAP;

// Display character of every slot, built once: code slot+32 for 0..95 (slot 95
// is U+007F itself), the HUN_MAP character for 96..127.
// (Not to be read during static initialisation of another file.)
extern const std::array<QString, GLYPH_COUNT> SLOT_NAMES;

// The reverse of HUN_MAP for the accented letters: the slot 96..113 that
// shows `character`, or none (the icons are not typed, so they are left out).
std::optional<int> accented_letter_slot(char32_t character);

// Hungarian description of slots 96..127; empty for the ASCII slots.
QString hun_description(int slot);

// Base letter of an accented slot 96..113; empty for every other slot.
std::optional<int> accent_base_slot(int slot);

struct AccentBase {
    int accented_slot;
    int base_slot;
};
extern const std::array<AccentBase, ACCENTED_SLOTS.size()> ACCENT_BASE_MAP;

} // namespace tvc
