// zrl remove and zrl compact at the same time on one library: a remove that opened the file
// just before a compact renamed its new library over it must edit the new library, not the
// replaced one that nobody reaches by its name any more.

#include <chrono>
#include <thread>

#include "ZrlProgramTest.h"

using libbytes::Entry;
using libbytes::Header;
using libbytes::Int32;

namespace {

// Three resources with a gap that a compact drops.
const std::string kLibrary = Header(24) + "AAAA" + "gap!" + "BBBB" + "CCCC" + Int32(3) +
                             Entry("a", "txt", 8, 4) + Entry("b", "txt", 16, 4) +
                             Entry("c", "txt", 20, 4);
const std::string kCompacted = Header(20) + "AAAA" + "BBBB" + "CCCC" + Int32(3) +
                               Entry("a", "txt", 8, 4) + Entry("b", "txt", 12, 4) +
                               Entry("c", "txt", 16, 4);

}  // namespace

class ZrlConcurrent : public ZrlProgramTest {};

TEST_F(ZrlConcurrent, ARemoveThatOpenedTheLibraryBeforeACompactReplacedItEditsTheNewOne) {
    Write("lib.zrl", kLibrary);
    // The remove stops between opening lib.zrl and locking it.
    const RunningProgram remove =
        StartProgram(ZRL_PROGRAM, {"remove", "lib.zrl", "b", "txt"}, dir_.string(),
                     {"LD_PRELOAD=" PAUSE_SHIM, "ZRL_PAUSE_AT_LOCK=" + Path("gate"),
                      "ASAN_OPTIONS=verify_asan_link_order=0"});
    for (int i = 0; i < 3000 && !Exists("gate.waiting"); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(Exists("gate.waiting")) << "the remove never reached its lock";
    const ProgramResult compact = Run({"compact", "lib.zrl"});
    EXPECT_EQ(compact.status, 0) << Describe(compact);
    ASSERT_EQ(Slurp("lib.zrl"), kCompacted);

    Write("gate", "");
    const ProgramResult removed = WaitForProgram(remove);
    EXPECT_EQ(removed.status, 0) << Describe(removed);
    EXPECT_EQ(Slurp("lib.zrl"), Header(84) + kCompacted.substr(8) + Int32(2) +
                                    Entry("a", "txt", 8, 4) + Entry("c", "txt", 16, 4));
}
