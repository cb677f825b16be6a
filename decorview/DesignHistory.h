#pragma once

#include <vector>

#include "scene/Design.h"

using scene::Design;

// The designs the user went through, for undo and redo. Unlimited: the history lives as
// long as the window and is cleared by nothing else. A change after an undo drops what
// could have been redone, as editors do.
class DesignHistory {
  public:
    explicit DesignHistory(Design initial);

    const Design& Current() const { return current_; }

    // Makes next the current design, keeping the one it replaces for undo. A design equal
    // to the current one is no change and is not recorded; returns whether it was.
    bool Record(const Design& next);

    bool CanUndo() const { return !undo_.empty(); }
    bool CanRedo() const { return !redo_.empty(); }
    // Steps back or forward; false, and nothing changes, when there is nowhere to go.
    bool Undo();
    bool Redo();

  private:
    bool Step(std::vector<Design>& from, std::vector<Design>& to);

    Design current_;
    std::vector<Design> undo_;
    std::vector<Design> redo_;
};
