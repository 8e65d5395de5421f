#include "model/font_checks.h"

#include "model/slot_tables.h"

#include <algorithm>

namespace tvc {
namespace {

// The lowest lit row of a glyph, -1 for a blank one.
int lowest_row(const Glyph& g) {
    for (int r = GLYPH_ROWS - 1; r >= 0; --r)
        if (g[r] != 0)
            return r;
    return -1;
}

// Whether a blank row stands between the glyph's first stroke (the accent)
// and anything below it: an accent that continues the letter's strokes (the
// dots of Ü on the stems of U) reads as the bare letter.
bool accent_parted(const Glyph& g) {
    int row = 0;
    while (row < GLYPH_ROWS && g[row] == 0)
        ++row;
    while (row < GLYPH_ROWS && g[row] != 0)
        ++row;
    return std::any_of(g.begin() + row, g.end(), [](auto b) { return b != 0; });
}

struct Pair {
    int slot;
    int other;
};

// Double acute against diaeresis, the acute against both, and capitals
// against small letters.
constexpr Pair MUST_DIFFER[] = {
    {101, 100}, {104, 103}, {110, 109}, {113, 112}, {99, 100},  {102, 103}, {108, 110},
    {111, 113}, {105, 96},  {108, 99},  {109, 100}, {110, 101}, {112, 103}, {113, 104},
};

class Checker {
public:
    explicit Checker(const FontData& font) : font_(font) {}

    std::vector<FontCheckFailure> run() {
        drawn();
        accents();
        baseline();
        std::stable_sort(failures_.begin(), failures_.end(),
                         [](const auto& a, const auto& b) { return a.slot < b.slot; });
        return failures_;
    }

private:
    Glyph glyph(int slot) const { return glyph_at(font_, slot); }
    void fail(int slot, const QString& problem) { failures_.push_back({slot, problem}); }

    void drawn() {
        if (!is_blank(glyph(SLOT_SPACE)))
            fail(SLOT_SPACE, QStringLiteral("a szóköz nem üres"));
        for (int slot = 1; slot < GLYPH_COUNT; ++slot)
            if (slot != SLOT_DEL && is_blank(glyph(slot)))
                fail(slot, QStringLiteral("üres, nincs megrajzolva"));
    }

    void accents() {
        for (const Pair& p : MUST_DIFFER)
            if (glyph(p.slot) == glyph(p.other))
                fail(p.slot, QStringLiteral("ugyanaz, mint a(z) %1").arg(SLOT_NAMES[p.other]));
        for (const AccentBase& a : ACCENT_BASE_MAP) {
            const Glyph g = glyph(a.accented_slot);
            if (is_blank(g))
                continue;
            if (g == glyph(a.base_slot))
                fail(a.accented_slot, QStringLiteral("ugyanaz, mint az alapbetűje (%1)")
                                          .arg(SLOT_NAMES[a.base_slot]));
            else if (!accent_parted(g))
                fail(a.accented_slot, QStringLiteral("az ékezet összeér a betűvel, nincs "
                                                     "köztük üres sor"));
        }
    }

    void on_baseline(int slot, int baseline) {
        const int low = lowest_row(glyph(slot));
        if (low >= 0 && low != baseline)
            fail(
                slot,
                QStringLiteral("az alja a %1. sor, az alapvonal a %2. sor").arg(low).arg(baseline));
    }

    // The baseline is where the A ends. Q may drop its tail below the line,
    // as J may not; a shadow that fills the bottom row leaves no row below it
    // for the descenders.
    void baseline() {
        const int baseline = lowest_row(glyph(SLOT_CAPITAL_A));
        if (baseline < 0)
            return; // a blank A is reported as blank
        for (char c = 'A'; c <= 'Z'; ++c)
            if (c != 'Q')
                on_baseline(slot_of_ascii(c), baseline);
        const QByteArray descenders = "gjpqy";
        for (char c = 'a'; c <= 'z'; ++c) {
            const int slot = slot_of_ascii(c);
            if (!descenders.contains(c) || baseline == GLYPH_ROWS - 1) {
                on_baseline(slot, baseline);
                continue;
            }
            const int low = lowest_row(glyph(slot));
            if (low >= 0 && low <= baseline)
                fail(slot, QStringLiteral("nem nyúlik az alapvonal (%1. sor) alá").arg(baseline));
        }
        for (int slot = ACCENTED_SLOTS.first; slot <= ACCENTED_SLOTS.last; ++slot)
            on_baseline(slot, baseline);
    }

    const FontData& font_;
    std::vector<FontCheckFailure> failures_;
};

} // namespace

std::vector<FontCheckFailure> check_font(const FontData& font) {
    return Checker(font).run();
}

QString font_check_line(const FontCheckFailure& failure) {
    const QString name = failure.slot == SLOT_DEL
                             ? QStringLiteral("DEL")
                             : QLatin1Char('\'') + SLOT_NAMES[failure.slot] + QLatin1Char('\'');
    return QStringLiteral("%1 %2: %3").arg(failure.slot).arg(name, failure.problem);
}

} // namespace tvc
