#pragma once

#include "platform/core/Exception.h"

// What decorstudio's model refuses: a photograph or swatch that cannot be used, a scene that
// cannot be saved yet (a surface without its mask, size or finishes), a file that cannot be
// written. The message names the file or the surface at fault; the scene is left as it was.
class EDecorStudio : public Exception {
  public:
    using Exception::Exception;
};
