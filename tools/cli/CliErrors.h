#pragma once

#include <string>

#include "platform/core/Exception.h"

namespace cli {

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
class EFileError : public Exception {
  public:
    using Exception::Exception;
    // What could not be done ("cannot write PATH") for the system's reason: the message is
    // "WHAT: REASON".
    EFileError(const std::string& what, const std::string& reason)
        : Exception(what + ": " + reason), reason_(reason) {}

    // The system's reason alone ("No space left on device") when one was given, else the
    // whole message: for a caller that names the file in words of its own.
    const std::string& Reason() const noexcept { return reason_.empty() ? Message() : reason_; }

  private:
    std::string reason_;
};

}  // namespace cli
