#pragma once
// The bounded, one-way undo history: each entry is either one glyph or the
// whole font buffer as it was just before an edit. No redo.

#include "font_data.h"

#include <deque>
#include <variant>

namespace tvc {

struct UndoCharEntry {
    int slot;
    Glyph bytes;
};

struct UndoFullEntry {
    FontData bytes;
};

using UndoEntry = std::variant<UndoCharEntry, UndoFullEntry>;

class UndoHistory {
public:
    static constexpr std::size_t LIMIT = 50;

    // Appends an entry, then drops the oldest one once more than LIMIT are held.
    void push(UndoEntry entry);
    // Removes and returns the newest entry; the history must not be empty.
    UndoEntry pop();

    bool empty() const { return entries_.empty(); }
    std::size_t size() const { return entries_.size(); }
    const UndoEntry& newest() const { return entries_.back(); }

private:
    std::deque<UndoEntry> entries_;
};

} // namespace tvc
