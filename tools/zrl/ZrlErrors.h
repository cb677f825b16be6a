#pragma once

#include "platform/core/Exception.h"
#include "tools/cli/CliErrors.h"

namespace zrl {

// The library holds no such resource, or the resource decodes to no object. Exit status 1.
class ENothingFound : public Exception {
  public:
    using Exception::Exception;
};

// Failures of the tool itself (bad input files, a library too large for the format).
// Exit status 2, like the library's own errors.
class EZrlError : public Exception {
  public:
    using Exception::Exception;
};

}  // namespace zrl
