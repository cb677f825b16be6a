#pragma once

#include "platform/core/Exception.h"

// A command line that does not say what to do. Exit status 2, with a hint at the help.
class EUsageError : public Exception {
  public:
    using Exception::Exception;
};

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
