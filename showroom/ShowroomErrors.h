#pragma once

#include <string>

#include "platform/core/Exception.h"

namespace showroom {

// The showroom's own errors: a library refused as damaged, a shortlist file that cannot be
// read or is none. (A library that shows no scene is the scene module's ESceneError; the
// library's and the platform's errors pass through.)
class EShowroom : public Exception {
  public:
    using Exception::Exception;

    static EShowroom DamagedLibrary(const std::string& fileName, const std::string& damage) {
        return EShowroom("Can't open the library " + fileName + ": " + damage);
    }

    static EShowroom CannotRead(const std::string& fileName, const std::string& reason) {
        return EShowroom("Can't read " + fileName + ": " + reason);
    }

    static EShowroom NotAShortlist(const std::string& fileName, const std::string& reason) {
        return EShowroom(fileName + " is not a decorview shortlist: " + reason);
    }
};

}  // namespace showroom
