#pragma once
// Which Unicode characters stand for each TVC slot: the one a writer of a
// foreign format labels the slot with, and the ones a reader looks for, the
// slot's own characters first and then close relatives that may stand in.

#include <span>

namespace tvc {

// The code point a written font gives slot `slot`. Slot 127, the accent, is
// written as U+02DC SMALL TILDE, so that it stays apart from the ASCII tilde
// of slot 94; every other slot is its display character.
char32_t slot_code_point(int slot);

// The characters that are the slot itself, best first (one for most slots;
// U+02DC and U+007E for the accent).
std::span<const char32_t> slot_own_characters(int slot);

// Close relatives that may fill an icon slot when a font lacks its own
// character (↑ for ▲, ■ for █), best first; empty for letters and ASCII.
std::span<const char32_t> slot_stand_ins(int slot);

} // namespace tvc
