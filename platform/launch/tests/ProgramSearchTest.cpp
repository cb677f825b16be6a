/*
 * Checks how FindProgram turns a name, a PATH string and a current directory into a file path, and
 * what ProgramSearchPath returns with and without PATH set. The search tests build real files
 * under a temporary folder, so permissions and file type decide the outcome. An empty result means
 * nothing was found.
 */
#include "platform/launch/ProgramSearch.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "testsupport/TempFolderTest.h"

namespace fs = std::filesystem;

class ProgramSearchTest : public TempFolderTest {
  protected:
    void SetUp() override {
        fs::create_directories(dir_ / "a");
        fs::create_directories(dir_ / "b");
    }

    std::string MakeFile(const std::string& relative, bool executable) {
        const fs::path path = dir_ / relative;
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the permissions change.
        std::ofstream(path) << "#!/bin/sh\n";
        fs::permissions(path, executable ? fs::perms::owner_all : fs::perms::owner_read);
        return path.string();
    }
    std::string Folder(const std::string& name) const { return Path(name); }
};

TEST_F(ProgramSearchTest, FindsTheFirstExecutableFileOnThePath) {
    MakeFile("a/tool", false);
    fs::create_directories(dir_ / "a" / "dirtool");
    const std::string inB = MakeFile("b/tool", true);
    const std::string dirtoolInB = MakeFile("b/dirtool", true);
    // One entry that does not exist, one with only unsuitable matches, then the good one. Its
    // trailing slash must not show up doubled in the result, since inB holds a single slash.
    const std::string path = Folder("missing") + ":" + Folder("a") + ":" + Folder("b") + "/";
    EXPECT_EQ(FindProgram("tool", path, "/cwd"), inB) << "a file we may not run is passed over";
    EXPECT_EQ(FindProgram("dirtool", path, "/cwd"), dirtoolInB) << "a folder is no program";
    EXPECT_EQ(FindProgram("absent", path, "/cwd"), "");
    EXPECT_EQ(FindProgram("", path, "/cwd"), "");
}

TEST_F(ProgramSearchTest, NeverLooksInTheCurrentDirectory) {
    MakeFile("here", true);
    MakeFile("a/there", true);
    // Empty, "." and relative entries all name the current directory or a folder below it.
    for (const std::string path : {"", ":", ".", "::.", "a", "./a"}) {
        // The third argument plays the current directory: resolving "" or "." against it would
        // reach "here", and resolving "a" would reach "there".
        EXPECT_EQ(FindProgram("here", path, Folder("")), "") << path;
        EXPECT_EQ(FindProgram("there", path, Folder("")), "") << path;
    }
}

TEST_F(ProgramSearchTest, ANameWithASlashIsAPath) {
    struct Case {
        std::string name;
        std::string expected;
    };
    // None of these files exist, so the expected values also show that such a name is joined to
    // the directory as text, without a lookup and without folding "." or "..".
    const Case cases[] = {
        {"/abs/prog", "/abs/prog"},
        {"./prog", "/work/dir/./prog"},
        {"sub/prog", "/work/dir/sub/prog"},
        {"../prog", "/work/dir/../prog"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FindProgram(c.name, Folder("a"), "/work/dir"), c.expected) << c.name;
    }
}

TEST(ProgramSearch, PathOrTheSystemDefault) {
    const char* saved = std::getenv("PATH");
    // Copied because the pointer from getenv may go stale once setenv or unsetenv runs.
    const std::optional<std::string> path =
        saved ? std::optional<std::string>(saved) : std::nullopt;
    ::setenv("PATH", "/x:/y", 1);
    EXPECT_EQ(ProgramSearchPath(), "/x:/y");
    ::unsetenv("PATH");
    // Taken before PATH is restored and checked afterwards, so a failed check cannot leave the
    // variable changed for other tests.
    const std::string fallback = ProgramSearchPath();
    if (path) {
        ::setenv("PATH", path->c_str(), 1);
    }
    EXPECT_NE(fallback.find("/bin"), std::string::npos) << fallback;
    // A doubled or leading colon would make an empty entry, which names the current directory.
    EXPECT_EQ(fallback.find("::"), std::string::npos) << fallback;
    EXPECT_NE(fallback.front(), ':');
}
