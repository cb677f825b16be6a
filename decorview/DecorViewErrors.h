#pragma once

#include <string>

#include "platform/core/Exception.h"

// The demo's own errors: a resource it cannot do without is not in the library; the
// picture could not be saved.
class EDecorView : public Exception {
  public:
    using Exception::Exception;

    static EDecorView MissingResource(const std::string& name, const std::string& type) {
        return EDecorView("Can't find resource " + name + " of type " + type + " in the library");
    }

    static EDecorView CannotSave(const std::string& fileName, const std::string& reason) {
        return EDecorView("Can't save the picture to " + fileName + ": " + reason);
    }
};
