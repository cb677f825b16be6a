#pragma once

#include <string>

#include "platform/core/Exception.h"

// The demo's own errors: the picture, the design sheet or a shortlist could not be saved, a
// shortlist file could not be read or is none. (A library that shows no scene is the scene
// module's error, ESceneError.)
class EDecorView : public Exception {
  public:
    using Exception::Exception;

    static EDecorView CannotSave(const std::string& fileName, const std::string& reason) {
        return EDecorView("Can't save the picture to " + fileName + ": " + reason);
    }

    static EDecorView CannotSaveSheet(const std::string& fileName, const std::string& reason) {
        return EDecorView("Can't save the design sheet to " + fileName + ": " + reason);
    }

    static EDecorView CannotSaveShortlist(const std::string& fileName, const std::string& reason) {
        return EDecorView("Can't save the shortlist to " + fileName + ": " + reason);
    }

    static EDecorView CannotRead(const std::string& fileName, const std::string& reason) {
        return EDecorView("Can't read " + fileName + ": " + reason);
    }

    static EDecorView NotAShortlist(const std::string& fileName, const std::string& reason) {
        return EDecorView(fileName + " is not a decorview shortlist: " + reason);
    }
};
