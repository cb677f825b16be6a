#pragma once

#include "platform/core/Exception.h"

namespace decorscene {

// The errors of decorscene. Both end the run with exit status 2.

// A manifest that does not say what to build: its message begins with the manifest's name,
// the line (and column) and the key at fault, "scene.toml:12:1: surface[1].mask: ...".
class EManifestError : public Exception {
  public:
    using Exception::Exception;
};

// A build that cannot be done with what the manifest names: a library too large for the
// format, a picture that cannot be encoded.
class ESceneBuildError : public Exception {
  public:
    using Exception::Exception;
};

}  // namespace decorscene
