#pragma once

#include "platform/core/Exception.h"

// A library's scene that cannot be used: a description that does not parse, a layer stream
// that does not match it, a design code or finish that names nothing. The message names the
// resource and line, or the surface and its valid finishes.
class ESceneError : public Exception {
  public:
    using Exception::Exception;
};
