#pragma once

#include "platform/core/Exception.h"

// Failures of the renderer itself: a library that is no scene library, a finish it does not
// hold, a picture that cannot be encoded. Exit status 2, like the library's own errors.
class ERenderError : public Exception {
  public:
    using Exception::Exception;
};
