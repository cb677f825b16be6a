#include "tools/zrl/DamagedLibrary.h"

#include "platform/core/Errors.h"
#include "reslib/ResourceCollection.h"
#include "tools/zrl/ZrlErrors.h"

namespace zrl {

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

std::string DamageLine(const LibraryDamage& damage) {
    return "damaged\t" + damage.description;
}

void RefuseDamage(const OpenedLibrary& opened, bool force) {
    if (opened.damage && !force) {
        throw EZrlError("damaged library: " + opened.damage->description +
                        "; the library is left as it is, all its bytes are still there ('zrl "
                        "salvage' recovers its entries into a new library; --force goes on "
                        "with the entries that can be read)");
    }
}

}  // namespace zrl
