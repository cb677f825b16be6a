#pragma once

#include <string>

#include "platform/core/Exception.h"

// The demo's own error: a resource it cannot do without is not in the library.
class EDecorView : public Exception {
  public:
    using Exception::Exception;

    static EDecorView MissingResource(const std::string& name, const std::string& type) {
        return EDecorView("Can't find resource " + name + " of type " + type + " in the library");
    }
};
