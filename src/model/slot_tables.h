#pragma once
// What each of the 128 slots stands for: its display character, the Hungarian
// description of the accented letters and icons, and the base letter of each
// accented letter.

#include <QString>

#include <array>
#include <optional>

namespace tvc {

// Slot of the capital A: the selection at start and after a new font.
inline constexpr int SLOT_CAPITAL_A = 33;
inline constexpr int FIRST_HUN_SLOT = 96;
inline constexpr int FIRST_ACCENTED_CAPITAL_SLOT = 105;
inline constexpr int FIRST_ICON_SLOT = 114;

struct HunEntry {
    char32_t character;
    const char* description; // UTF-8
};

// Slots 96..127 in order: the eighteen accented letters, then the fourteen icons.
extern const std::array<HunEntry, 32> HUN_MAP;

// Display character of every slot, built once: code slot+32 for 0..95 (slot 95
// is U+007F itself), the HUN_MAP character for 96..127.
// (Not to be read during static initialisation of another file.)
extern const std::array<QString, 128> SLOT_NAMES;

// Hungarian description of slots 96..127; empty for the ASCII slots.
QString hun_description(int slot);

// Base letter of an accented slot 96..113; empty for every other slot.
std::optional<int> accent_base_slot(int slot);

struct AccentBase {
    int accented_slot;
    int base_slot;
};
extern const std::array<AccentBase, 18> ACCENT_BASE_MAP;

} // namespace tvc
