// Every design of the small library (2 x 2 x 3) rendered by the real program: names, index,
// pictures, shares, a resumed run and a run stopped by Ctrl+C.

#include <sys/stat.h>

#include <chrono>
#include <csignal>
#include <set>
#include <thread>

#include "RenderTestFolder.h"
#include "platform/core/FileStream.h"

namespace {

// In combination order: the floor counts fastest.
const std::vector<std::pair<std::string, Rows>> kDesigns = {
    {"c14-t1-f04.ppm", {0, 1, 0}}, {"c14-t1-f10.ppm", {0, 1, 9}}, {"c14-t1-f17.ppm", {0, 1, 16}},
    {"c14-t9-f04.ppm", {0, 8, 0}}, {"c14-t9-f10.ppm", {0, 8, 9}}, {"c14-t9-f17.ppm", {0, 8, 16}},
    {"c12-t1-f04.ppm", {2, 1, 0}}, {"c12-t1-f10.ppm", {2, 1, 9}}, {"c12-t1-f17.ppm", {2, 1, 16}},
    {"c12-t9-f04.ppm", {2, 8, 0}}, {"c12-t9-f10.ppm", {2, 8, 9}}, {"c12-t9-f17.ppm", {2, 8, 16}},
};

const char* const kIndex =
    "c14-t1-f04.ppm,c14,Honey oak,t1,Birch block,f4,Oak planks\n"
    "c14-t1-f10.ppm,c14,Honey oak,t1,Birch block,f10,Marble tiles\n"
    "c14-t1-f17.ppm,c14,Honey oak,t1,Birch block,f17,Navy resin\n"
    "c14-t9-f04.ppm,c14,Honey oak,t9,\"White \"\"granite\"\"\",f4,Oak planks\n"
    "c14-t9-f10.ppm,c14,Honey oak,t9,\"White \"\"granite\"\"\",f10,Marble tiles\n"
    "c14-t9-f17.ppm,c14,Honey oak,t9,\"White \"\"granite\"\"\",f17,Navy resin\n"
    "c12-t1-f04.ppm,c12,\"Smoked, walnut\",t1,Birch block,f4,Oak planks\n"
    "c12-t1-f10.ppm,c12,\"Smoked, walnut\",t1,Birch block,f10,Marble tiles\n"
    "c12-t1-f17.ppm,c12,\"Smoked, walnut\",t1,Birch block,f17,Navy resin\n"
    "c12-t9-f04.ppm,c12,\"Smoked, walnut\",t9,\"White \"\"granite\"\"\",f4,Oak planks\n"
    "c12-t9-f10.ppm,c12,\"Smoked, walnut\",t9,\"White \"\"granite\"\"\",f10,Marble tiles\n"
    "c12-t9-f17.ppm,c12,\"Smoked, walnut\",t9,\"White \"\"granite\"\"\",f17,Navy resin\n";

std::vector<std::string> AllFiles() {
    std::vector<std::string> names = {"index.csv", "manifest.jsonl"};
    for (const auto& d : kDesigns) {
        names.push_back(d.first);
    }
    std::sort(names.begin(), names.end());
    return names;
}

class RenderAllTest : public RenderProgramTest {
  protected:
    // The pictures a folder holds, by name.
    std::vector<std::string> Pictures(const std::string& folder) const {
        std::vector<std::string> names;
        for (const std::string& name : Files(folder)) {
            if (name.find("-t") != std::string::npos && name.find("index") == std::string::npos &&
                name.find("manifest") == std::string::npos) {
                names.push_back(name);
            }
        }
        return names;
    }
};

TEST_F(RenderAllTest, RendersEveryDesignWithItsIndex) {
    const ProgramResult result =
        Run({"scene.zrl", "--all", "-o", "out", "--format", "ppm", "-j", "2"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "");  // not a terminal: no progress line
    EXPECT_EQ(Files("out"), AllFiles());
    EXPECT_EQ(Slurp("out/index.csv"), kIndex);
    for (const auto& [name, rows] : kDesigns) {
        ExpectFormulaPicture("out/" + name, rows);
    }
}

// The shares of any split, joined, hold every design exactly once, and their indexes joined
// in share order are the whole index.
TEST_F(RenderAllTest, SharesCoverEveryDesignExactlyOnce) {
    for (const int shards : {1, 2, 5, 13}) {
        std::multiset<std::string> names;
        std::string index;
        for (int k = 1; k <= shards; ++k) {
            const std::string folder = "s" + std::to_string(shards) + "-" + std::to_string(k);
            const std::string shard = std::to_string(k) + "/" + std::to_string(shards);
            const ProgramResult result =
                Run({"scene.zrl", "--all", "-o", folder, "--format", "ppm", "--shard", shard});
            ASSERT_EQ(result.status, 0) << shard << ": " << result.err;
            for (const std::string& name : Files(folder)) {
                if (name.find(".ppm") != std::string::npos) {
                    names.insert(name);
                }
            }
            index += Slurp(folder + "/index-" + std::to_string(k) + "-of-" +
                           std::to_string(shards) + ".csv");
        }
        std::multiset<std::string> all;
        for (const auto& d : kDesigns) {
            all.insert(d.first);
        }
        EXPECT_EQ(names, all) << shards << " shares";
        EXPECT_EQ(index, kIndex) << shards << " shares";
    }
}

// The shares of an array job all write into one folder: each keeps an index of its own, and
// the indexes joined in share order are the whole index.
TEST_F(RenderAllTest, SharesInOneFolderKeepTheirOwnIndexes) {
    std::string index;
    for (int k = 1; k <= 3; ++k) {
        const std::string shard = std::to_string(k) + "/3";
        const ProgramResult result =
            Run({"scene.zrl", "--all", "-o", "one", "--format", "ppm", "--shard", shard});
        ASSERT_EQ(result.status, 0) << shard << ": " << result.err;
    }
    for (int k = 1; k <= 3; ++k) {
        index += Slurp("one/index-" + std::to_string(k) + "-of-3.csv");
    }
    EXPECT_EQ(index, kIndex);
    EXPECT_FALSE(Exists("one/index.csv"));
    for (const auto& [name, rows] : kDesigns) {
        ExpectFormulaPicture("one/" + name, rows);
    }
}

TEST_F(RenderAllTest, FilesAreNamedByTheirFormat) {
    const struct {
        const char* format;
        const char* extension;
    } cases[] = {{"jpeg", "jpg"}, {"JPG", "jpg"}, {"webp", "webp"}, {"png", "png"}};
    for (const auto& c : cases) {
        const std::string folder = std::string("out-") + c.format;
        const ProgramResult result =
            Run({"scene.zrl", "--all", "-o", folder, "--format", c.format});
        ASSERT_EQ(result.status, 0) << result.err;
        std::vector<std::string> expected;
        for (const auto& d : kDesigns) {
            expected.push_back(d.first.substr(0, 11) + c.extension);
        }
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(Pictures(folder), expected) << c.format;
        EXPECT_NE(
            Slurp(folder + "/index.csv").find("c14-t1-f04." + std::string(c.extension) + ",c14,"),
            std::string::npos);
    }
}

// A JPEG run copies most rows from its earlier pictures: on two threads, on a share whose
// range is not whole runs of the numbering, and resumed, every file is the plain encoder's.
TEST_F(RenderAllTest, JpegRunsWriteThePlainEncodersFiles) {
    ASSERT_EQ(Run({"scene.zrl", "--all", "-o", "all", "--format", "jpg", "-j", "2"}).status, 0);
    ExpectJpegRunIsPlain(Path("scene.zrl"), Path("all"), {0, 12});
    ASSERT_EQ(Run({"scene.zrl", "--all", "-o", "two", "--format", "jpg", "--shard", "2/5"}).status,
              0);
    ExpectJpegRunIsPlain(Path("scene.zrl"), Path("two"), render::ShareOf(12, 2, 5));
    std::filesystem::remove(Path("all/index.csv"));
    std::filesystem::remove(Path("all/c14-t9-f10.jpg"));
    std::filesystem::remove(Path("all/c12-t1-f04.jpg"));
    ASSERT_EQ(
        Run({"scene.zrl", "--all", "-o", "all", "--format", "jpg", "--resume", "-j", "2"}).status,
        0);
    ExpectJpegRunIsPlain(Path("scene.zrl"), Path("all"), {0, 12});
}

// A PNG run copies most bands of rows from its earlier pictures: at the fast level on two
// threads, at zlib's level 9 on a share, and at libpng's level (which keeps nothing), every
// file holds exactly its design's pixels.
TEST_F(RenderAllTest, PngRunsHoldEveryDesignsPixels) {
    ASSERT_EQ(Run({"scene.zrl", "--all", "-o", "fast", "--format", "png", "-j", "2"}).status, 0);
    ExpectPngRunHoldsItsDesigns(Path("scene.zrl"), Path("fast"), {0, 12});
    ASSERT_EQ(Run({"scene.zrl", "--all", "-o", "nine", "--format", "png", "--png-level", "9",
                   "--shard", "2/5"})
                  .status,
              0);
    ExpectPngRunHoldsItsDesigns(Path("scene.zrl"), Path("nine"), render::ShareOf(12, 2, 5));
    ASSERT_EQ(
        Run({"scene.zrl", "--all", "-o", "libpng", "--format", "png", "--png-level", "libpng"})
            .status,
        0);
    ExpectPngRunHoldsItsDesigns(Path("scene.zrl"), Path("libpng"), {0, 12});
}

// A symbolic link at an output name is replaced by the picture or the index; what it points
// to stays as it was.
TEST_F(RenderAllTest, LinksAtOutputNamesAreReplacedNotFollowed) {
    Write("precious.txt", "keep me");
    std::filesystem::create_directory(Path("out"));
    for (const char* name : {"out/c14-t1-f04.ppm", "out/index.csv", "one.ppm"}) {
        std::filesystem::create_symlink(Path("precious.txt"), Path(name));
    }
    ProgramResult result = Run({"scene.zrl", "--all", "-o", "out", "--format", "ppm"});
    ASSERT_EQ(result.status, 0) << result.err;
    result = Run({"scene.zrl", "-o", "one.ppm", "--floor", "f4"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(Slurp("precious.txt"), "keep me");
    for (const char* name : {"out/c14-t1-f04.ppm", "out/index.csv", "one.ppm"}) {
        EXPECT_FALSE(std::filesystem::is_symlink(Path(name))) << name;
    }
    EXPECT_EQ(Slurp("out/index.csv"), kIndex);
    ExpectFormulaPicture("out/c14-t1-f04.ppm", kDesigns[0].second);
    ExpectFormulaPicture("one.ppm", {-1, -1, 0});
}

// A process limit lets fewer threads start than -j asks for: the run goes on with those
// that started and says so; with none it fails and writes nothing.
TEST_F(RenderAllTest, ThreadsTheSystemRefusesAreDoneWithout) {
    const std::vector<std::string> shim = {"LD_PRELOAD=" REFUSE_THREAD_START,
                                           "ASAN_OPTIONS=verify_asan_link_order=0"};
    std::vector<std::string> environment = shim;
    environment.push_back("DECORRENDER_TEST_THREADS=1");
    const ProgramResult some = RunProgram(
        DECORRENDER_PROGRAM, {"scene.zrl", "--all", "-o", "some", "--format", "ppm", "-j", "3"},
        dir_.string(), environment);
    ASSERT_EQ(some.status, 0) << some.err;
    EXPECT_NE(some.err.find("decorrender: could start only 1 of 3 worker threads ("),
              std::string::npos)
        << some.err;
    EXPECT_EQ(Slurp("some/index.csv"), kIndex);

    environment = shim;
    environment.push_back("DECORRENDER_TEST_THREADS=0");
    const ProgramResult none = RunProgram(
        DECORRENDER_PROGRAM, {"scene.zrl", "--all", "-o", "none", "--format", "ppm", "-j", "3"},
        dir_.string(), environment);
    EXPECT_EQ(none.status, 2);
    EXPECT_NE(none.err.find("decorrender: cannot start a worker thread: "), std::string::npos)
        << none.err;
    EXPECT_TRUE(Pictures("none").empty());
}

// Shares started together on one machine all read the library, which one opener at a time
// may hold: each holds it only while it reads it, and waits its turn.
TEST_F(RenderAllTest, SharesRunTogetherOnOneLibrary) {
    std::vector<RunningProgram> running;
    {
        const TFileStream held(Path("scene.zrl"), TFileMode::OpenRead);  // held by another
        for (int k = 1; k <= 3; ++k) {
            running.push_back(Start({"scene.zrl", "--all", "-o", "together" + std::to_string(k),
                                     "--format", "ppm", "--shard", std::to_string(k) + "/3"}));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }
    for (const RunningProgram& program : running) {
        const ProgramResult result = WaitForProgram(program);
        EXPECT_EQ(result.status, 0) << result.err;
    }
    std::size_t files = 0;
    for (int k = 1; k <= 3; ++k) {
        files += Pictures("together" + std::to_string(k)).size();
    }
    EXPECT_EQ(files, kDesigns.size());
}

struct FileStamp {
    ino_t inode;
    timespec modified;
};

FileStamp StampOf(const std::string& path) {
    struct stat st {};
    ::stat(path.c_str(), &st);
    return {st.st_ino, st.st_mtim};
}

// A run stopped half-way leaves some pictures and no index; --resume keeps those untouched
// and renders the rest.
TEST_F(RenderAllTest, ResumeRendersOnlyWhatIsMissing) {
    ASSERT_EQ(Run({"scene.zrl", "--all", "-o", "out", "--format", "ppm"}).status, 0);
    std::filesystem::remove(Path("out/index.csv"));
    std::vector<std::pair<std::string, FileStamp>> kept;
    for (std::size_t i = 0; i < kDesigns.size(); ++i) {
        const std::string path = Path("out/" + kDesigns[i].first);
        if (i % 2 == 0) {
            std::filesystem::remove(path);
        } else {
            kept.emplace_back(path, StampOf(path));
        }
    }
    const ProgramResult result =
        Run({"scene.zrl", "--all", "-o", "out", "--format", "ppm", "--resume"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(Files("out"), AllFiles());
    EXPECT_EQ(Slurp("out/index.csv"), kIndex);
    for (const auto& [path, stamp] : kept) {
        const FileStamp now = StampOf(path);
        EXPECT_EQ(now.inode, stamp.inode) << path;
        EXPECT_EQ(now.modified.tv_nsec, stamp.modified.tv_nsec) << path;
    }
    for (const auto& [name, rows] : kDesigns) {
        ExpectFormulaPicture("out/" + name, rows);
    }
}

// Ctrl+C while a run is writing: it stops after the pictures in flight, says how many it
// wrote, and leaves only whole pictures (large ones here, so that it is caught mid-way).
TEST_F(RenderAllTest, InterruptStopsAfterThePicturesInFlight) {
    const scenebytes::PictureShape large{2000, 2000};
    Write("large.zrl", scenebytes::SmallSceneLibrary(large));
    const RunningProgram running = Start({"large.zrl", "--all", "-o", "out", "-j", "1"});
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (std::chrono::steady_clock::now() < deadline) {
        std::error_code error;
        if (std::filesystem::exists(Path("out/c14-t1-f04.png"), error)) {
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ::kill(running.pid, SIGINT);
    const ProgramResult result = WaitForProgram(running);
    EXPECT_EQ(result.status, 2);
    const std::vector<std::string> names = Pictures("out");
    ASSERT_LT(names.size(), kDesigns.size()) << "finished before the interrupt";
    // The first pictures in combination order, whole, and no temporary file.
    std::vector<std::string> expected;
    for (std::size_t i = 0; i < names.size(); ++i) {
        expected.push_back(kDesigns[i].first.substr(0, 11) + "png");
    }
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names, expected);
    EXPECT_NE(result.err.find("decorrender: stopped: " + std::to_string(names.size()) +
                              " pictures written, " +
                              std::to_string(kDesigns.size() - names.size()) + " still to render"),
              std::string::npos)
        << result.err;

    const ProgramResult resumed = Run({"large.zrl", "--all", "-o", "out", "--resume"});
    ASSERT_EQ(resumed.status, 0) << resumed.err;
    EXPECT_EQ(Pictures("out").size(), kDesigns.size());
}

}  // namespace
