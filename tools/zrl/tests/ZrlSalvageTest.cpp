// Libraries cut short, as an interrupted copy leaves them: check and list say so, compact
// and remove leave them alone, and zrl salvage recovers what the file still holds into a
// new library.

#include <map>

#include "ZrlProgramTest.h"
#include "reslib/ResourceCollection.h"

using libbytes::Entry;
using libbytes::Header;
using libbytes::Int32;

namespace {

const std::map<std::string, std::string> kResources = {
    {"a", "AAAA"}, {"b", "BBBBBB"}, {"c", "CCCC"}};

// Three resources (bytes 8 to 21), their first directory (22 to 85), and the one a remove
// of "b" wrote behind it (86 to 129), which the header points at.
const std::string kFirst =
    Int32(3) + Entry("a", "txt", 8, 4) + Entry("b", "txt", 12, 6) + Entry("c", "txt", 18, 4);
const std::string kSecond = Int32(2) + Entry("a", "txt", 8, 4) + Entry("c", "txt", 18, 4);
const std::string kLibrary = Header(86) + "AAAA" + "BBBBBB" + "CCCC" + kFirst + kSecond;

// name -> bytes of every entry of the library at path.
std::map<std::string, std::string> Contents(const std::string& path) {
    TzrResourceCollection lib;
    lib.Open(path, true);
    std::map<std::string, std::string> contents;
    for (int i = 0; i < lib.Count(); ++i) {
        const auto bytes = lib.Item(i).CreateResStream();
        contents[lib.Item(i).ResName()].assign(bytes->Bytes().begin(), bytes->Bytes().end());
    }
    return contents;
}

}  // namespace

class ZrlSalvage : public ZrlProgramTest {};

TEST_F(ZrlSalvage, EveryCutIsReportedAndNoEditTouchesIt) {
    for (std::size_t length = 8; length < kLibrary.size(); ++length) {
        const std::string cut = kLibrary.substr(0, length);
        Write("lib.zrl", cut);
        const ProgramResult check = Run({"check", "lib.zrl"});
        EXPECT_EQ(check.status, 1) << length << ": " << Describe(check);
        EXPECT_NE(check.out.find("damaged\t"), std::string::npos) << length;
        for (const std::vector<std::string>& edit :
             {std::vector<std::string>{"compact", "lib.zrl"}, {"remove", "lib.zrl", "a", "txt"}}) {
            const ProgramResult r = Run(edit);
            EXPECT_EQ(r.status, 2) << length << " " << edit[0] << ": " << Describe(r);
            EXPECT_TRUE(r.err.starts_with("zrl: damaged library: ")) << length << " " << r.err;
            EXPECT_EQ(Slurp("lib.zrl"), cut) << length << " " << edit[0];
        }
    }
}

TEST_F(ZrlSalvage, RecoversFromTheCutDirectoryAndTheOneBeforeIt) {
    const struct {
        std::size_t length;
        std::string out;
    } cases[] = {
        // Inside the second entry of the header's directory: "a" from it, the rest from
        // the directory the remove left behind (which still lists "b").
        {110,
         "unread\t1 entries that the directory at byte 86 counts\n"
         "recovered\ta\ttxt\tfrom the directory at byte 86\n"
         "recovered\tb\ttxt\tfrom the directory at byte 22\n"
         "recovered\tc\ttxt\tfrom the directory at byte 22\n"},
        // Cut right where the header's directory begins.
        {86,
         "recovered\ta\ttxt\tfrom the directory at byte 22\n"
         "recovered\tb\ttxt\tfrom the directory at byte 22\n"
         "recovered\tc\ttxt\tfrom the directory at byte 22\n"},
    };
    for (const auto& c : cases) {
        Write("lib.zrl", kLibrary.substr(0, c.length));
        std::filesystem::remove(Path("new.zrl"));
        const ProgramResult r = Run({"salvage", "lib.zrl", "-o", "new.zrl"});
        EXPECT_EQ(r.status, 0) << c.length << ": " << Describe(r);
        EXPECT_EQ(r.out, c.out) << c.length;
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(Slurp("new.zrl"), Header(22) + "AAAA" + "BBBBBB" + "CCCC" + Int32(3) +
                                        Entry("a", "txt", 8, 4) + Entry("b", "txt", 12, 6) +
                                        Entry("c", "txt", 18, 4))
            << c.length;
        EXPECT_EQ(Slurp("lib.zrl"), kLibrary.substr(0, c.length)) << "only read";
        EXPECT_EQ(Run({"check", "new.zrl"}).status, 0);
    }
}

TEST_F(ZrlSalvage, WhatItRecoversAtAnyCutIsTheResourcesOwnBytes) {
    for (std::size_t length = 8; length <= kLibrary.size(); ++length) {
        Write("lib.zrl", kLibrary.substr(0, length));
        std::filesystem::remove(Path("new.zrl"));
        const ProgramResult r = Run({"salvage", "lib.zrl", "-o", "new.zrl"});
        if (length < 86) {
            // The directory the remove left behind is cut too: none is left.
            EXPECT_EQ(r.status, 1) << length << ": " << Describe(r);
            EXPECT_TRUE(r.err.starts_with("zrl: no directory is left in lib.zrl (")) << r.err;
            EXPECT_FALSE(Exists("new.zrl")) << length;
            continue;
        }
        ASSERT_EQ(r.status, 0) << length << ": " << Describe(r);
        const std::map<std::string, std::string> recovered = Contents(Path("new.zrl"));
        EXPECT_EQ(recovered.at("a"), kResources.at("a")) << length;
        EXPECT_EQ(recovered.at("c"), kResources.at("c")) << length;
        EXPECT_EQ(recovered.size(), length == kLibrary.size() ? 2u : 3u) << length;
    }
}

TEST_F(ZrlSalvage, SaysWhatIsLostAndNeverWritesOverAFile) {
    // "far" runs past the end of the file; "cut" is cut short in its offset.
    const std::string lost = Header(12) + "AAAA" + Int32(3) + Entry("a", "txt", 8, 4) +
                             Entry("far", "txt", 10, 100) + Entry("cut", "t", -1, -1).substr(0, 15);
    Write("lib.zrl", lost);
    const ProgramResult r = Run({"salvage", "lib.zrl", "-o", "new.zrl"});
    EXPECT_EQ(r.status, 0) << Describe(r);
    EXPECT_EQ(r.out,
              "lost\tcut\tt\tits offset or size is cut short\n"
              "recovered\ta\ttxt\tfrom the directory at byte 12\n"
              "lost\tfar\ttxt\truns past the end of the file\n");
    EXPECT_EQ(Slurp("new.zrl"), Header(12) + "AAAA" + Int32(1) + Entry("a", "txt", 8, 4));

    const ProgramResult again = Run({"salvage", "lib.zrl", "-o", "new.zrl"});
    EXPECT_EQ(again.status, 2) << Describe(again);
    EXPECT_EQ(again.err,
              "zrl: new.zrl exists; salvage writes a new file only, and leaves lib.zrl as it is\n");
    const ProgramResult itself = Run({"salvage", "lib.zrl", "-o", "lib.zrl"});
    EXPECT_EQ(itself.status, 2);
    EXPECT_EQ(Slurp("lib.zrl"), lost);

    const ProgramResult nothing = Run({"salvage", "lib.zrl"});
    EXPECT_EQ(nothing.status, 2);
    EXPECT_TRUE(nothing.err.starts_with("zrl: no new library named (-o NEW)\n")) << nothing.err;

    // Only entries whose bytes are gone: nothing to write.
    Write("lib.zrl", Header(12) + "AAAA" + Int32(2) + Entry("far", "txt", 10, 100) + Int32(9));
    std::filesystem::remove(Path("new.zrl"));
    const ProgramResult none = Run({"salvage", "lib.zrl", "-o", "new.zrl"});
    EXPECT_EQ(none.status, 1) << Describe(none);
    EXPECT_EQ(none.err, "zrl: no entry of lib.zrl can be recovered; nothing written\n");
    EXPECT_FALSE(Exists("new.zrl"));
}
