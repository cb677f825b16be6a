#pragma once

#include <optional>
#include <string>

#include "reslib/LibraryDamage.h"

class TzrResourceCollection;

namespace zrl {

// A library opened by a zrl command, with the damage of its directory, if any.
struct OpenedLibrary {
    std::optional<LibraryDamage> damage;
    // The collection read the whole directory it found (false when it stopped at a text
    // that the file ends inside, or that has a negative length; damage then names it).
    bool readWhole = true;
};

// Opens lib in collection and reads its directory as far as the file holds it: where the
// collection stops with EReadError, it keeps the entries read before (the one it stopped
// in is dropped), so the items are exactly what ReadDirectoryAsFarAsPossible reads.
// Errors: those of TzrResourceCollection::Open, EReadError only should the reading find
// no damage where the collection stopped; the collection is then left as Open leaves it.
OpenedLibrary OpenAsFarAsPossible(TzrResourceCollection& collection, const std::string& lib,
                                  bool readOnly);

// The line check prints, and list prints on standard error, for a damaged library.
std::string DamageLine(const LibraryDamage& damage);

// For a command that rewrites a library: EZrlError naming the damage and saying that the
// library is left as it is, unless force is set.
void RefuseDamage(const OpenedLibrary& opened, bool force);

}  // namespace zrl
