#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

class TzrResourceItem;

// The lookup of a collection's items by name and type, letter case aside (single-byte
// upper-casing, AnsiUpperChar): the first item in directory order whose name and type both
// equal the ones asked for, as a scan from the first item would find it, but in about
// log n steps. It holds a hash of every item's upper-cased name and type beside the item's
// index, sorted; items whose hash matches are compared in full, lowest index first. It
// knows nothing of later changes of the items: whoever changes them builds it again.
class ResourceIndex {
  public:
    using Items = std::vector<std::unique_ptr<TzrResourceItem>>;

    void Build(const Items& items);
    // The index of the first matching item, or -1.
    int Find(const Items& items, std::string_view name, std::string_view type) const;

  private:
    std::vector<std::pair<std::uint64_t, int>> entries_;  // (hash, item index), sorted
};
