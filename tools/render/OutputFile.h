#pragma once

#include "tools/cli/ReplaceFile.h"

namespace render {

// How the renderer writes each of its outputs (pictures, indexes, manifests, a web site's
// files) with WriteWholeFile: a symbolic link at the path is replaced by the file, never
// followed, for the renderer writes its own outputs and not what a link there points to.
// Each is on the disk when written; a batch of pictures syncs them together instead.
inline constexpr cli::ReplaceOptions kOutputFile{.followLink = false};
inline constexpr cli::ReplaceOptions kBatchOutputFile{.followLink = false, .sync = false};

}  // namespace render
