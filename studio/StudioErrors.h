#pragma once

#include "platform/core/Exception.h"

namespace studio {

// Input the scene-making tools cannot work with, named in the message: a point outside the
// photograph, corners that cross, a mask of another size than its photograph. The state the
// call was to change is left as it was.
class EStudioError : public Exception {
  public:
    using Exception::Exception;
};

}  // namespace studio
