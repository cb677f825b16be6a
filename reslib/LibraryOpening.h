#pragma once

#include <optional>
#include <string>

#include "reslib/LibraryDamage.h"

class TzrResourceCollection;

// Opening a library file with the damage check every program makes (LibraryDamage.h): a
// library cut short opens in the collection only as far as it reads, so a program that took
// it as it opens would show or rewrite less than the file holds without a word.

// A library opened as far as its file holds it, with the damage of its directory, if any.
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

// The rule for a program that reads a library whole (a window, a renderer): a damaged one is
// refused with EzrDamagedLibrary naming the damage ("damaged library: " and its description).
void RefuseDamagedLibrary(const OpenedLibrary& opened);
