#pragma once

#include <string>

#include "platform/core/Exception.h"

// The platform's own errors. Each has a fixed message; the file errors name the file as
// the caller gave it.

class EStreamError : public Exception {
  public:
    using Exception::Exception;
};

class EReadError : public EStreamError {
  public:
    EReadError() : EStreamError("Stream read error") {}
};

class EWriteError : public EStreamError {
  public:
    EWriteError() : EStreamError("Stream write error") {}
};

class EFOpenError : public EStreamError {
  public:
    explicit EFOpenError(const std::string& fileName)
        : EStreamError("Cannot open file " + fileName) {}
};

class EFCreateError : public EStreamError {
  public:
    explicit EFCreateError(const std::string& fileName)
        : EStreamError("Cannot create file " + fileName) {}
};

// An index outside a list; the message ends with the index in parentheses.
class EListError : public Exception {
  public:
    explicit EListError(long long index)
        : Exception("List index out of bounds (" + std::to_string(index) + ")") {}
};

class EInvalidCast : public Exception {
  public:
    EInvalidCast() : Exception("Invalid class typecast") {}
};

// A picture whose bytes cannot be decoded, or whose size cannot be held.
class EInvalidGraphic : public Exception {
  public:
    using Exception::Exception;
};

// A date or time that cannot be encoded or formatted.
class EConvertError : public Exception {
  public:
    using Exception::Exception;
};
