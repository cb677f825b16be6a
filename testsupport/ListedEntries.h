#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "reslib/ResourceCollection.h"

// One entry of an open library as its directory lists it: for comparing a library with what
// it should hold, or with itself after a change.
struct ListedEntry {
    std::string name;
    std::string type;
    std::int32_t offset;
    std::int32_t size;

    bool operator==(const ListedEntry&) const = default;
};

// Every entry of lib, in directory order.
inline std::vector<ListedEntry> EntriesOf(const TzrResourceCollection& lib) {
    std::vector<ListedEntry> entries;
    for (int i = 0; i < lib.Count(); ++i) {
        const TzrResourceItem& item = lib.Item(i);
        entries.push_back({item.ResName(), item.ResType(), item.ResOffset(), item.ResSize()});
    }
    return entries;
}
