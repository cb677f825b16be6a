/*
 * Gives each test a folder of its own for as long as the fixture lives. The constructor makes it
 * under a name built from the running test, and the destructor first leaves it, if EnterFolder was
 * used, and then deletes it.
 */
#include "testsupport/TempFolderTest.h"

#include <stdlib.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

namespace {

// "Suite.Test-XXXXXX" for mkdtemp; parameterized tests have a '/' in their names, which
// would make a folder in another.
std::string FolderTemplate() {
    // There is no current test when a fixture is made outside a running one; the name is then
    // plain "test".
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info == nullptr ? std::string("test")
                                       : std::string(info->test_suite_name()) + "." + info->name();
    // "Sizes/ScaleTest.Fits/0" becomes "Sizes_ScaleTest.Fits_0".
    std::replace(name.begin(), name.end(), '/', '_');
    return (std::filesystem::temp_directory_path() / (name + "-XXXXXX")).string();
}

}  // namespace

TempFolderTest::TempFolderTest() {
    std::string name = FolderTemplate();
    // mkdtemp replaces the X's in place, so name holds the real folder only after the call.
    if (::mkdtemp(name.data()) == nullptr) {
        throw std::system_error(errno, std::generic_category(), "cannot make " + name);
    }
    dir_ = name;
}

TempFolderTest::~TempFolderTest() {
    // The error code overloads keep a failed cleanup from throwing out of the destructor.
    std::error_code ignored;
    if (!previousDir_.empty()) {
        std::filesystem::current_path(previousDir_, ignored);
    }
    std::filesystem::remove_all(dir_, ignored);
}

void TempFolderTest::EnterFolder() {
    // Only the first call records the directory to return to; a second would otherwise record the
    // test folder itself.
    if (previousDir_.empty()) {
        previousDir_ = std::filesystem::current_path();
    }
    std::filesystem::current_path(dir_);
}

std::string TempFolderTest::Write(const std::string& name, const std::string& bytes) const {
    const std::string path = Path(name);
    // The temporary stream closes at the end of this statement, so the file is closed before its
    // path is returned.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    return path;
}

std::string TempFolderTest::Slurp(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
