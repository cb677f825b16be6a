#pragma once

#include <optional>
#include <string>

#include "reslib/LibraryOpening.h"

namespace zrl {

// The line check prints, and list prints on standard error, for a damaged library.
std::string DamageLine(const LibraryDamage& damage);

// For a command that rewrites a library: EZrlError naming the damage and saying that the
// library is left as it is, unless force is set.
void RefuseDamage(const OpenedLibrary& opened, bool force);

}  // namespace zrl
