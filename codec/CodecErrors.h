#pragma once

#include "platform/core/Exception.h"

namespace codec {

// A picture that cannot be written in the format asked for (an empty one, one too large for
// the format, the library out of memory), or a format name that is none of ours. The
// readers' faults are the platform's EInvalidGraphic, as every picture the suite decodes
// reports them.
class ECodecError : public Exception {
  public:
    using Exception::Exception;
};

}  // namespace codec
