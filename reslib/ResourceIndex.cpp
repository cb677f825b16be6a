#include "reslib/ResourceIndex.h"

#include <algorithm>

#include "platform/core/AnsiUpperCase.h"
#include "reslib/ResourceItem.h"

namespace {

// FNV-1a over the upper-cased name, its length, and the upper-cased type; the length keeps
// "ab" + "c" apart from "a" + "bc" (a collision would only cost a comparison).
std::uint64_t KeyHash(std::string_view name, std::string_view type) {
    constexpr std::uint64_t kPrime = 0x100000001B3;
    std::uint64_t hash = 0xCBF29CE484222325;
    auto mix = [&hash](unsigned char byte) { hash = (hash ^ byte) * kPrime; };
    for (const char c : name) {
        mix(static_cast<unsigned char>(AnsiUpperChar(c)));
    }
    for (std::size_t n = name.size(), i = 0; i < sizeof n; ++i, n >>= 8) {
        mix(static_cast<unsigned char>(n));
    }
    for (const char c : type) {
        mix(static_cast<unsigned char>(AnsiUpperChar(c)));
    }
    return hash;
}

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return AnsiUpperChar(x) == AnsiUpperChar(y);
           });
}

}  // namespace

void ResourceIndex::Build(const Items& items) {
    entries_.clear();
    entries_.reserve(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        entries_.emplace_back(KeyHash(items[i]->ResName(), items[i]->ResType()),
                              static_cast<int>(i));
    }
    std::sort(entries_.begin(), entries_.end());
}

int ResourceIndex::Find(const Items& items, std::string_view name, std::string_view type) const {
    const std::uint64_t hash = KeyHash(name, type);
    auto it = std::lower_bound(entries_.begin(), entries_.end(), std::pair{hash, -1});
    // Equal hashes lie together, lowest index first: the first full match is the first in
    // directory order.
    for (; it != entries_.end() && it->first == hash; ++it) {
        const TzrResourceItem& item = *items[static_cast<std::size_t>(it->second)];
        if (EqualIgnoringCase(item.ResName(), name) && EqualIgnoringCase(item.ResType(), type)) {
            return it->second;
        }
    }
    return -1;
}
