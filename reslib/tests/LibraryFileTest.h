#pragma once

#include <string>

#include "testsupport/TempFolderTest.h"

// A fresh folder per test for library files, "lib.zrl" unless named otherwise.
class LibraryFileTest : public TempFolderTest {
  protected:
    std::string Path(const std::string& name = "lib.zrl") const {
        return TempFolderTest::Path(name);
    }

    std::string Write(const std::string& bytes, const std::string& name = "lib.zrl") const {
        return TempFolderTest::Write(name, bytes);
    }
};
