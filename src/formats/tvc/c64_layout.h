#pragma once
// Where a Commodore 64 character set, in screen-code order, keeps what the TVC
// slots hold: the at sign at 0, the letters at 1..26 (the small ones in a
// lower-case set, whose capitals follow at 65..90), and space to question mark
// at 32..63, the same codes as in ASCII. Read by the .64c converter and written
// by the font compiler's samples.

#include "model/slot_tables.h"

namespace tvc {

inline constexpr int C64_AT_CODE = 0;
inline constexpr int C64_LETTER_COUNT = 26;
// Screen code of the k-th letter (k = 0 for A): 1 + k, and in a lower-case
// set 65 + k for the capital.
inline constexpr int C64_FIRST_LETTER_CODE = 1;
inline constexpr int C64_FIRST_SHIFTED_LETTER_CODE = 65;
// Screen codes 32..63 are space to '?' as in ASCII, the TVC slots 0..31.
inline constexpr SlotRange C64_ASCII_SLOTS{slot_of_ascii(' '), slot_of_ascii('?')};
inline constexpr int c64_code_of_ascii_slot(int slot) {
    return ascii_of_slot(slot);
}

} // namespace tvc
