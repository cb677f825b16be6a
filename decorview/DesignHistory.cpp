#include "decorview/DesignHistory.h"

#include <utility>

DesignHistory::DesignHistory(Design initial) : current_(std::move(initial)) {}

bool DesignHistory::Record(const Design& next) {
    if (next == current_) {
        return false;
    }
    undo_.push_back(std::exchange(current_, next));
    redo_.clear();
    return true;
}

bool DesignHistory::Undo() {
    return Step(undo_, redo_);
}

bool DesignHistory::Redo() {
    return Step(redo_, undo_);
}

// Takes the current design from the top of one stack and keeps the one it replaces on the
// other: undo and redo are each other's mirror.
bool DesignHistory::Step(std::vector<Design>& from, std::vector<Design>& to) {
    if (from.empty()) {
        return false;
    }
    to.push_back(std::exchange(current_, std::move(from.back())));
    from.pop_back();
    return true;
}
