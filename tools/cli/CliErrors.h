#pragma once

#include "platform/core/Exception.h"

// Errors the command-line tools share. Both end the run with exit status 2.

// A command line that does not say what to do; the tool adds a hint at its help.
class EUsageError : public Exception {
  public:
    using Exception::Exception;
};

// An option the command's table does not have; the tool may add what it knows.
class EUnknownOption : public EUsageError {
  public:
    using EUsageError::EUsageError;
};

// A file the tool writes cannot be created, written or put in place.
class FileError : public Exception {
  public:
    using Exception::Exception;
};
