#include "reslib/LibraryOpening.h"

#include "platform/core/Errors.h"
#include "reslib/ResourceCollection.h"

OpenedLibrary OpenAsFarAsPossible(TzrResourceCollection& collection, const std::string& lib,
                                  bool readOnly) {
    OpenedLibrary opened;
    try {
        collection.Open(lib, readOnly);
    } catch (const EReadError&) {
        if (!collection.IsOpen()) {
            throw;
        }
        opened.readWhole = false;
    }
    const DirectoryReading reading = ReadDirectoryAsFarAsPossible(*collection.LibraryStream());
    // The item the collection was reading when it stopped holds nothing of the file.
    while (collection.Count() > static_cast<int>(reading.entries.size())) {
        collection.Delete(collection.Count() - 1);
    }
    opened.damage = reading.damage;
    if (!opened.readWhole && !opened.damage) {
        throw EReadError();  // a stop the reading cannot name: the collection's error stands
    }
    return opened;
}

void RefuseDamagedLibrary(const OpenedLibrary& opened) {
    if (opened.damage) {
        throw EzrDamagedLibrary(opened.damage->description);
    }
}
