#pragma once

#include <string>

#include "platform/core/Exception.h"

// The demo window's own errors: the picture, the design sheet or a shortlist could not be
// saved. (A shortlist file that cannot be read or is none is the showroom's EShowroom, a
// library that shows no scene the scene module's ESceneError.)
class EDecorView : public Exception {
  public:
    using Exception::Exception;

    static EDecorView CannotSave(const std::string& fileName, const std::string& reason) {
        return EDecorView("Can't save the picture to " + fileName + ": " + reason);
    }

    static EDecorView CannotSaveSheet(const std::string& fileName, const std::string& reason) {
        return EDecorView("Can't save the design sheet to " + fileName + ": " + reason);
    }

    static EDecorView CannotSaveShortlist(const std::string& fileName, const std::string& reason) {
        return EDecorView("Can't save the shortlist to " + fileName + ": " + reason);
    }
};
