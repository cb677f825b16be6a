/*
 * Checks how command-line words and folders become SourceFile values. The first test feeds words
 * to ParseSourceEntry without touching the disk; the second fills a temporary folder with files of
 * several kinds and compares the whole result of SourcesOfFolder, order included.
 */
#include "tools/zrl/CreateSources.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "testsupport/TempFolderTest.h"
#include "tools/zrl/ZrlErrors.h"

namespace fs = std::filesystem;

// Found by argument-dependent lookup, so in the namespace of SourceFile.
namespace zrl {
// Prints the fields quoted, so an empty name or type is visible in a failure message.
void PrintTo(const SourceFile& s, std::ostream* os) {
    *os << testing::PrintToString(s.name) << ":" << testing::PrintToString(s.type) << "="
        << testing::PrintToString(s.path);
}
}  // namespace zrl

// With "=" and a ":" before it, the word is NAME:TYPE=PATH: the first "=" ends the type, so
// "n:t=a=b:c" has path "a=b:c", and the last ":" before it ends the name, so "c:\name" keeps its
// colon. Any other word is a path, split at the last dot of its file name unless that dot leads.
TEST(CreateSources, EntriesGiveNameTypeAndPath) {
    const std::pair<std::string, zrl::SourceFile> cases[] = {
        {"default.bmp", {"default", "bmp", "default.bmp"}},
        {"pics/oak.wood.JPG", {"oak.wood", "JPG", "pics/oak.wood.JPG"}},
        {"dir.d/README", {"README", "", "dir.d/README"}},
        {".notes", {".notes", "", ".notes"}},
        {"trailing.", {"trailing", "", "trailing."}},
        {"x=y", {"x=y", "", "x=y"}},
        {"a:b", {"a:b", "", "a:b"}},  // no "=": a path
        {"default:bmp=pics/kitchen.jpg", {"default", "bmp", "pics/kitchen.jpg"}},
        {":=data", {"", "", "data"}},
        {"c:\\name:txt=f", {"c:\\name", "txt", "f"}},
        {"n:t=a=b:c", {"n", "t", "a=b:c"}},
        {"name with space:t x=p q", {"name with space", "t x", "p q"}},
    };
    for (const auto& [word, expected] : cases) {
        EXPECT_EQ(zrl::ParseSourceEntry(word), expected) << word;
    }
    // An empty name and type are accepted above, but an empty path is not.
    EXPECT_THROW(zrl::ParseSourceEntry("n:t="), cli::EUsageError);
    EXPECT_THROW(zrl::ParseSourceEntry(""), cli::EUsageError);
}

class CreateSourcesFolder : public TempFolderTest {};

TEST_F(CreateSourcesFolder, AFolderGivesItsRegularFilesSortedByteForByte) {
    const fs::path& dir = dir_;
    fs::create_directories(dir / "sub");
    // The expected order is by unsigned byte value: "." (0x2E), "B" (0x42), "a" (0x61), and 0xE9
    // last, whatever the locale.
    for (const char* name : {"b.txt", "a.bmp", "B.txt", ".hidden", "noext", "\xE9.x"}) {
        std::ofstream(dir / name) << name;
    }
    // The subfolder, link and pipe must all be left out; link and pipe have ordinary extensions,
    // so only their kind can exclude them.
    std::ofstream(dir / "sub" / "inner.txt") << "x";
    fs::create_symlink(dir / "a.bmp", dir / "link.bmp");
    ASSERT_EQ(::mkfifo((dir / "pipe.txt").c_str(), 0600), 0);

    const std::vector<zrl::SourceFile> expected = {
        {".hidden", "", (dir / ".hidden").string()}, {"B", "txt", (dir / "B.txt").string()},
        {"a", "bmp", (dir / "a.bmp").string()},      {"b", "txt", (dir / "b.txt").string()},
        {"noext", "", (dir / "noext").string()},     {"\xE9", "x", (dir / "\xE9.x").string()},
    };
    EXPECT_EQ(zrl::SourcesOfFolder(dir.string()), expected);
    EXPECT_THROW(zrl::SourcesOfFolder((dir / "missing").string()), zrl::EZrlError);
    EXPECT_THROW(zrl::SourcesOfFolder((dir / "noext").string()), zrl::EZrlError);
}
