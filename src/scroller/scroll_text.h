#pragma once
// A scroll text read once into what a frame needs: the glyph items in order,
// the ink each of them is drawn in, and the ink a whole repetition leaves
// behind. A frame then reaches its first visible glyph by arithmetic instead
// of walking the part of the text left of the frame, so a long text costs no
// more per frame than a short one. The panel keeps one and rebuilds it only
// when the text changes.

#include <QString>

#include <cstdint>
#include <vector>

namespace tvc {

// The editor's text at start (172 characters).
QString default_scroll_text();

class ScrollText {
public:
    // An empty text is read as one blank.
    explicit ScrollText(const QString& text = QString());

    const QString& text() const { return text_; }
    // L: code points of the text as read, markup included.
    std::int64_t code_points() const { return code_points_; }
    // P = L * 8 * 6 scroll units.
    std::int64_t period() const { return code_points_ * 8 * 6; }

    // Slots of the glyph items, in text order.
    const std::vector<std::uint8_t>& glyph_slots() const { return glyph_slots_; }
    // For each glyph item the palette index of the last colour code before it
    // in the same repetition, or 0 when it is drawn in the ink the repetition
    // started with.
    const std::vector<std::uint8_t>& glyph_inks() const { return glyph_inks_; }
    // The palette index of the last colour code of the text, or 0 when there
    // is none: a repetition leaves the ink as it found it.
    int end_ink() const { return end_ink_; }

private:
    QString text_;
    std::int64_t code_points_ = 0;
    std::vector<std::uint8_t> glyph_slots_;
    std::vector<std::uint8_t> glyph_inks_;
    int end_ink_ = 0;
};

} // namespace tvc
