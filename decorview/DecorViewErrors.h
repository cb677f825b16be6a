#pragma once

#include <string>

#include "platform/core/Exception.h"

// The demo's own errors: the picture or the spec sheet could not be saved. (A library that
// shows no scene is the scene module's error, ESceneError.)
class EDecorView : public Exception {
  public:
    using Exception::Exception;

    static EDecorView CannotSave(const std::string& fileName, const std::string& reason) {
        return EDecorView("Can't save the picture to " + fileName + ": " + reason);
    }

    static EDecorView CannotSaveSheet(const std::string& fileName, const std::string& reason) {
        return EDecorView("Can't save the spec sheet to " + fileName + ": " + reason);
    }
};
