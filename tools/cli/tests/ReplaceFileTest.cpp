/*
 * Checks that replacing a file is all or nothing: afterwards the path holds either the complete
 * new bytes or the untouched old ones, and no temporary stays in the folder. Most tests go through
 * WriteWholeFile by way of Replace(), while the callback form, ReplaceFile, is used to fail
 * halfway through a write. Names() lists the whole folder, so a stray file of whatever name makes
 * a test fail.
 */
#include "tools/cli/ReplaceFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "platform/core/Stream.h"
#include "testsupport/FileSizeLimit.h"
#include "testsupport/TempFolderTest.h"
#include "tools/cli/CliErrors.h"

namespace fs = std::filesystem;

namespace {

class ReplaceFileTest : public TempFolderTest {
  protected:
    void Replace(const std::string& path, const std::string& bytes) {
        cli::WriteWholeFile(path, bytes);
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const fs::directory_entry& e : fs::directory_iterator(dir_)) {
            names.push_back(e.path().filename().string());
        }
        // Directory iteration has no defined order, so the names are sorted to compare with a
        // fixed list.
        std::sort(names.begin(), names.end());
        return names;
    }
    static mode_t ModeOf(const std::string& path) {
        struct stat st {};
        ::stat(path.c_str(), &st);
        // The mask drops the file type bits and keeps the permissions with the set-id and sticky
        // bits.
        return st.st_mode & 07777;
    }
};

}  // namespace

TEST_F(ReplaceFileTest, WritesANewFileOrReplacesAllOfAnOldOne) {
    Replace(Path("new"), "abc");
    EXPECT_EQ(Slurp(Path("new")), "abc");
    // The old content is longer than the new, so bytes left over from it would show up behind
    // "xy".
    Write("old", "a much longer old content");
    ::chmod(Path("old").c_str(), 0640);
    Replace(Path("old"), "xy");
    EXPECT_EQ(Slurp(Path("old")), "xy");
    EXPECT_EQ(ModeOf(Path("old")), 0640u) << "keeps the permissions of the file it replaces";
    Replace(Path("empty"), "");
    EXPECT_EQ(Slurp(Path("empty")), "");
    EXPECT_EQ(Names(), (std::vector<std::string>{"empty", "new", "old"})) << "no temporary left";
}

TEST_F(ReplaceFileTest, AFailingWriteLeavesTheOldFileAndNoTemporary) {
    Write("lib", "old bytes");
    EXPECT_THROW(cli::ReplaceFile(Path("lib"),
                                  [](TStream& out) {
                                      // Some bytes are written before the throw, so the test
                                      // covers a half-written file and not just one that was never
                                      // begun.
                                      out.WriteBuffer("new", 3);
                                      throw std::runtime_error("disk full");
                                  }),
                 std::runtime_error);
    EXPECT_EQ(Slurp(Path("lib")), "old bytes");
    EXPECT_EQ(Names(), std::vector<std::string>{"lib"});
}

// A write the system cuts short names the file and the system's reason (here a file-size
// limit standing for a full disk), and the old file stays.
TEST_F(ReplaceFileTest, AWriteTheSystemCutsShortSaysWhy) {
    Write("lib", "old bytes");
    std::string message;
    std::string reason;
    {
        // The 4096 bytes cross the 1024-byte limit partway. The inner block ends the limit's
        // lifetime before the checks below, and the strings are declared outside it to outlast the
        // exception.
        const FileSizeLimit limit(1024);
        try {
            Replace(Path("lib"), std::string(4096, 'x'));
        } catch (const cli::EFileError& e) {
            message = e.Message();
            reason = e.Reason();
        }
    }
    EXPECT_EQ(message, "cannot write " + Path("lib") + ": File too large");
    EXPECT_EQ(reason, "File too large") << "for a caller that names the file in its own words";
    EXPECT_EQ(Slurp(Path("lib")), "old bytes");
    EXPECT_EQ(Names(), std::vector<std::string>{"lib"});
}

TEST_F(ReplaceFileTest, FollowsASymbolicLinkAndRefusesWhatIsNoRegularFile) {
    Write("target", "old");
    // The link's target is relative, so it is resolved from the link's own folder and not from the
    // working directory.
    fs::create_symlink("target", dir_ / "link");
    Replace(Path("link"), "new");
    EXPECT_TRUE(fs::is_symlink(dir_ / "link"));
    EXPECT_EQ(Slurp(Path("target")), "new");

    fs::create_directory(dir_ / "folder");
    EXPECT_THROW(Replace(Path("folder"), "x"), cli::EFileError);
    // The parent folder does not exist, and the list below shows that it is not created either.
    EXPECT_THROW(Replace(Path("missing/file"), "x"), cli::EFileError);
    EXPECT_EQ(Names(), (std::vector<std::string>{"folder", "link", "target"}));
}
