#pragma once

#include <string>

#include "platform/core/Exception.h"

// The scene composition's own error: an index outside a layer's textures, a stream whose
// stored counts do not fit the objects it is loaded into, or a missing part an operation
// cannot do without.
class ErilImageData : public Exception {
  public:
    using Exception::Exception;

    static ErilImageData IndexOutOfBounds() { return ErilImageData("Index out of bounds"); }
};
