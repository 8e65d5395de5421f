#include "undo_history.h"

namespace tvc {

void UndoHistory::push(UndoEntry entry) {
    entries_.push_back(std::move(entry));
    if (entries_.size() > LIMIT)
        entries_.pop_front();
}

UndoEntry UndoHistory::pop() {
    UndoEntry e = std::move(entries_.back());
    entries_.pop_back();
    return e;
}

} // namespace tvc
