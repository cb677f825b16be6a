#pragma once

#include <string>

#include "platform/core/Exception.h"

// The demo window's own errors: the picture, the design sheet or a shortlist could not be
// saved. (A shortlist file that cannot be read or is none is the showroom's EShowroom, a
// library that shows no scene the scene module's ESceneError.)
class EDecorView : public Exception {
  public:
    using Exception::Exception;

    // what: "the picture", "the design sheet" or "the shortlist".
    static EDecorView CannotSave(const std::string& what, const std::string& fileName,
                                 const std::string& reason) {
        return EDecorView("Can't save " + what + " to " + fileName + ": " + reason);
    }
};
