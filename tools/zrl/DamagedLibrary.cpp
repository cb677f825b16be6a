/*
 * Words the damage found when a library was opened, either as a line for output or as the error
 * that stops a rewriting command.
 */
#include "tools/zrl/DamagedLibrary.h"

#include "tools/zrl/ZrlErrors.h"

namespace zrl {

std::string DamageLine(const LibraryDamage& damage) {
    return "damaged\t" + damage.description;
}

void RefuseDamage(const OpenedLibrary& opened, bool force) {
    // With force set the damage is passed over silently, so the caller goes on with just the
    // entries that were read.
    if (opened.damage && !force) {
        throw EZrlError("damaged library: " + opened.damage->description +
                        "; the library is left as it is, all its bytes are still there ('zrl "
                        "salvage' recovers its entries into a new library; --force goes on "
                        "with the entries that can be read)");
    }
}

}  // namespace zrl
