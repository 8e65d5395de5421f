/*
 * Moves states between two bounded lists with the newest at the back: an undo pops from entries_
 * and puts the caller's current state on redo_, and a redo does the reverse.
 */
#include "undo_history.h"

namespace tvc {

namespace {

void append_bounded(std::deque<UndoStep>& list, UndoStep step) {
    list.push_back(std::move(step));
    if (list.size() > UndoHistory::LIMIT)
        list.pop_front();
}

UndoStep take_newest(std::deque<UndoStep>& from, std::deque<UndoStep>& to, UndoEntry replaced) {
    UndoStep step = std::move(from.back());
    from.pop_back();
    // The description is copied, not moved, because the returned step still needs it while the
    // other list keeps its own.
    append_bounded(to, {std::move(replaced), step.description});
    return step;
}

} // namespace

void UndoHistory::push(UndoEntry entry, QString description) {
    append_bounded(entries_, {std::move(entry), std::move(description)});
    redo_.clear();
}

void UndoHistory::describe_newest(QString description) {
    if (!entries_.empty())
        entries_.back().description = std::move(description);
}

UndoStep UndoHistory::step_back(UndoEntry replaced) {
    return take_newest(entries_, redo_, std::move(replaced));
}

UndoStep UndoHistory::step_forward(UndoEntry replaced) {
    return take_newest(redo_, entries_, std::move(replaced));
}

} // namespace tvc
