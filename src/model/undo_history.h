#pragma once
// The bounded undo history and the redo list behind it. Each entry is either
// one glyph or the whole font buffer as it was just before an edit, with the
// edit's own description for the status line of a redo. Undoing moves the
// newest entry to the redo list as the state it replaces; redoing moves it
// back; a new edit empties the redo list.

#include "font_data.h"

#include <QString>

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

// One step of either list: the bytes to put back and what the edit did
// ("Karakter [33] invertálva.").
struct UndoStep {
    UndoEntry entry;
    QString description;
};

class UndoHistory {
public:
    static constexpr std::size_t LIMIT = 50;

    // A new edit: appends its entry, drops the oldest one once more than LIMIT
    // are held, and empties the redo list.
    void push(UndoEntry entry, QString description = {});
    // Gives the newest entry a description once the edit knows its outcome.
    void describe_newest(QString description);

    // Undo: removes and returns the newest entry; `replaced` is the same
    // slot (or the whole font) as it stands now, kept for redo. The history
    // must not be empty.
    UndoStep step_back(UndoEntry replaced);
    // Redo: the reverse of step_back; the redo list must not be empty.
    UndoStep step_forward(UndoEntry replaced);

    bool empty() const { return entries_.empty(); }
    std::size_t size() const { return entries_.size(); }
    const UndoEntry& newest() const { return entries_.back().entry; }
    const QString& newest_description() const { return entries_.back().description; }

    bool redo_empty() const { return redo_.empty(); }
    std::size_t redo_size() const { return redo_.size(); }
    const UndoEntry& next_redo() const { return redo_.back().entry; }

private:
    std::deque<UndoStep> entries_;
    std::deque<UndoStep> redo_;
};

} // namespace tvc
