#pragma once

#include <string>
#include <vector>

#include "platform/graphics/Bitmap.h"

namespace showroom {

// What a view of the showroom (Showroom.h) hears: each change, once it is complete, so that
// the view only redraws what the showroom now holds. Every function does nothing unless
// overridden; a listener must not change the showroom from inside one.
class ShowroomListener {
  public:
    virtual ~ShowroomListener() = default;

    // The scene on show is about to go with its library: whatever refers to its items (the
    // pickers' rows, the layers' links) is dropped now.
    virtual void SceneClosing() {}
    // Another library is open and its scene on show: its surfaces and finishes, the base
    // picture with every surface as pictured. DesignChanged follows.
    virtual void SceneOpened() {}
    // The design on show, its picture, or whether there is something to undo or to redo.
    virtual void DesignChanged() {}
    // The quote of the design on show (Showroom::CurrentQuote): after DesignChanged, when
    // the design on show is another, and with each library opened.
    virtual void QuoteChanged() {}
    // A comparison of two designs began or ended (Showroom::ComparingDesigns).
    virtual void ComparisonChanged() {}

    // The shortlist: a design appended at its end, with its picture as the showroom composed
    // it (valid during the call) and its code; the entry at index removed; the entry at
    // index selected, as the design on show was already kept there; the whole list
    // replaced, with the pictures of the new entries in order (none when it was emptied).
    virtual void ShortlistAppended(const TBitmap& /*picture*/, const std::string& /*code*/) {}
    virtual void ShortlistRemoved(int /*index*/) {}
    virtual void ShortlistSelected(int /*index*/) {}
    virtual void ShortlistReplaced(const std::vector<TBitmap>& /*pictures*/) {}
};

}  // namespace showroom
