#pragma once

#include <string>

#include "platform/core/Exception.h"

// Errors of the resource library. Each carries one fixed message; only the first names
// the file.

// The library file does not exist.
class EzrResLib : public Exception {
  public:
    using Exception::Exception;
    static EzrResLib FileNotFound(const std::string& fileName) {
        return EzrResLib("Can't find resource file " + fileName);
    }
};

// No library is open, the library is read-only, or a resource has no data.
class EzrResStream : public EzrResLib {
  public:
    using EzrResLib::EzrResLib;
    static EzrResStream NoStream() { return EzrResStream("No library stream defined"); }
    static EzrResStream ReadOnly() { return EzrResStream("Read only library"); }
    static EzrResStream NotDefined() { return EzrResStream("Resource not defined"); }
};

// A library is already open.
class EzrResStreamDefined : public EzrResLib {
  public:
    EzrResStreamDefined() : EzrResLib("!") {}
};

// The file is not a resource library.
class EzrNoResStream : public EzrResLib {
  public:
    EzrNoResStream() : EzrResLib("No Resource stream") {}
};

// The library file is damaged (LibraryDamage.h): a program that reads it whole refuses it.
class EzrDamagedLibrary : public EzrResLib {
  public:
    // description: the damage as LibraryDamage names it.
    explicit EzrDamagedLibrary(const std::string& description)
        : EzrResLib("damaged library: " + description) {}
};
