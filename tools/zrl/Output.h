#pragma once

#include <memory>
#include <string>

#include "platform/core/Stream.h"

namespace zrl {

// Where a command writes its result: "-" is standard output, anything else a file that is
// created or emptied (the platform's file stream, so a file one of our programs holds, the
// library being read included, is refused rather than overwritten).
std::unique_ptr<TStream> OpenOutput(const std::string& target);

}  // namespace zrl
