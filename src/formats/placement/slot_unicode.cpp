/*
 * Answers, for a slot number, which character to write and which ones to look for. The code point
 * is worked out from the slot, and a table of own characters is filled from that same function on
 * first use, so the two agree. Relatives come from a fixed table. Both lookups return views into
 * static storage, which callers need not free.
 */
#include "formats/placement/slot_unicode.h"

#include "model/slot_tables.h"

#include <array>

namespace tvc {
namespace {

constexpr int ACCENT_SLOT = 127;
constexpr char32_t SMALL_TILDE = U'\u02DC';

struct IconRelatives {
    int slot;
    std::array<char32_t, 4> relatives; // zero-terminated when fewer
};

// clang-format off
constexpr std::array<IconRelatives, 13> ICON_RELATIVES{{
    {114, {U'\u2661', U'\u2764'}},                      // ♥: ♡ ❤
    {115, {U'\u25B4', U'\u2191', U'\u21E7'}},           // ▲: ▴ ↑ ⇧
    {116, {U'\u25BE', U'\u2193', U'\u21E9'}},           // ▼: ▾ ↓ ⇩
    {117, {U'\u25C0', U'\u25C2', U'\u2190', U'\u21E6'}},// ◄: ◀ ◂ ← ⇦
    {118, {U'\u25B6', U'\u25B8', U'\u2192', U'\u21E8'}},// ►: ▶ ▸ → ⇨
    {119, {U'\u266B', U'\u2669'}},                      // ♪: ♫ ♩
    {120, {U'\u2B24', U'\u2022', U'\u25CB', U'\u25E6'}},// ●: ⬤ • ○ ◦
    {121, {U'\u25A0', U'\u2593', U'\u25AE'}},           // █: ■ ▓ ▮
    {122, {U'\u2591', U'\u2593'}},                      // ▒: ░ ▓
    {123, {U'\u2666', U'\u25C7', U'\u2662'}},           // ◆: ♦ ◇ ♢
    {124, {U'\u2021', U'\u271D'}},                      // †: ‡ ✝
    {125, {U'\u2606', U'\u2736', U'\u273B'}},           // ★: ☆ ✶ ✻
    {126, {U'\u25A1', U'\u25FB', U'\u2610'}},           // ▢: □ ◻ ☐
}};
// clang-format on

// Each slot's own characters, built once from the slot tables.
struct OwnCharacters {
    std::array<std::array<char32_t, 2>, 128> chars{};
    std::array<int, 128> count{};
    OwnCharacters() {
        for (int slot = 0; slot < 128; ++slot) {
            chars[slot][0] = slot_code_point(slot);
            count[slot] = 1;
        }
        // The loop has already put U+02DC at index 0, so the ASCII tilde ranks second.
        chars[ACCENT_SLOT][1] = U'~';
        count[ACCENT_SLOT] = 2;
    }
};

} // namespace

char32_t slot_code_point(int slot) {
    // Plain offset into ASCII: slot 0 gives 32, the space, and slot 94 gives 126, the tilde.
    if (slot < FIRST_HUN_SLOT)
        return static_cast<char32_t>(slot + 32);
    if (slot == ACCENT_SLOT)
        return SMALL_TILDE;
    return HUN_MAP[slot - FIRST_HUN_SLOT].character;
}

std::span<const char32_t> slot_own_characters(int slot) {
    // Built once even when threads race to the first call. The slot indexes the arrays directly,
    // so it must be 0 to 127.
    static const OwnCharacters own;
    return std::span(own.chars[slot]).first(own.count[slot]);
}

std::span<const char32_t> slot_stand_ins(int slot) {
    for (const auto& entry : ICON_RELATIVES) {
        if (entry.slot != slot)
            continue;
        std::size_t n = 0;
        // The size test comes first because a full entry, such as slot 117, has no zero to stop
        // at; slot 114 stops at n = 2.
        while (n < entry.relatives.size() && entry.relatives[n] != 0)
            ++n;
        return std::span(entry.relatives).first(n);
    }
    return {};
}

} // namespace tvc
