// The manifest: its lines, the batches that make pictures durable, --resume trusting only
// what it lists, --verify, --join, and a run killed outright.

#include <sys/stat.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "RenderTestFolder.h"
#include "codec/CodecErrors.h"
#include "codec/JpegRestartLayout.h"
#include "codec/reference/LibjpegReference.h"
#include "testsupport/ExpectError.h"
#include "testsupport/FileSizeLimit.h"
#include "testsupport/TempFolderTest.h"
#include "tools/cli/CliErrors.h"
#include "tools/render/DurableBatch.h"
#include "tools/render/RenderErrors.h"
#include "tools/render/RenderManifest.h"
#include "tools/render/Sha256.h"

namespace {

// The SHA-256 of the five bytes "hello", as LinesReadBack checks. The batch tests write those
// bytes and so can expect this digest; elsewhere it just serves as a well-formed one.
const char* const kDigest = "2cf24dba5fb0a30e26e83b2ac5b9e29e1b161e5c1fa7425e73043362938b9824";

TEST(ManifestTest, LinesReadBack) {
    const render::ManifestEntry entry{"c14-t1-f04.png", "c14-t1-f04", 5, kDigest};
    const std::string line = render::ManifestLine(entry);
    // The line is compared as exact text, so the order of the keys, the lack of blanks and the
    // closing line break are all part of the format.
    EXPECT_EQ(line, std::string("{\"file\":\"c14-t1-f04.png\",\"code\":\"c14-t1-f04\",\"size\":5,"
                                "\"sha256\":\"") +
                        kDigest + "\"}\n");
    // The same line twice gives two entries: parsing does not merge repeats, which is left to
    // LatestEntries.
    const render::ManifestText text = render::ParseRenderManifest(line + line);
    ASSERT_EQ(text.entries.size(), 2u);
    EXPECT_EQ(text.entries[1].file, "c14-t1-f04.png");
    EXPECT_EQ(text.entries[1].code, "c14-t1-f04");
    EXPECT_EQ(text.entries[1].size, 5u);
    EXPECT_EQ(text.entries[1].sha256, kDigest);
    // wholeBytes counts the line breaks too, so it can serve as the offset at which to go on
    // appending.
    EXPECT_EQ(text.wholeBytes, 2 * line.size());
    EXPECT_EQ(text.damage, "");
    EXPECT_EQ(render::Sha256Hex(std::vector<std::uint8_t>{'h', 'e', 'l', 'l', 'o'}), kDigest);
}

// What a kill or a power loss leaves at the end is read up to the last whole line.
TEST(ManifestTest, ReadingStopsAtTheFirstDamagedLine) {
    const std::string good = render::ManifestLine({"a.png", "a", 5, kDigest});
    const struct {
        const char* what;
        std::string tail;
        const char* damage;
    } cases[] = {
        {"cut short", good.substr(0, 20), "line 2 is cut short"},
        {"cut before its line break", good.substr(0, good.size() - 1), "line 2 is cut short"},
        {"zeros", std::string(8, '\0') + "\n", "line 2 is not a JSON object"},
        {"empty line", "\n", "line 2 is not a JSON object"},
        {"no size",
         "{\"file\":\"b.png\",\"code\":\"b\",\"sha256\":\"" + std::string(kDigest) + "\"}\n",
         "line 2 is not a picture's entry"},
        {"negative size",
         "{\"file\":\"b.png\",\"code\":\"b\",\"size\":-1,\"sha256\":\"" + std::string(kDigest) +
             "\"}\n",
         "line 2 is not a picture's entry"},
        {"short digest", "{\"file\":\"b.png\",\"code\":\"b\",\"size\":1,\"sha256\":\"abc\"}\n",
         "line 2 is not a picture's entry"},
        {"empty file name",
         "{\"file\":\"\",\"code\":\"b\",\"size\":1,\"sha256\":\"" + std::string(kDigest) + "\"}\n",
         "line 2 is not a picture's entry"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A whole line after the damage is not read either: the end is what it is.
        const bool cut = c.tail.back() != '\n';
        // A good line goes after the tail only when the tail ends in a line break; otherwise the
        // two would run together into one line and the case would test something else.
        const render::ManifestText text =
            render::ParseRenderManifest(good + c.tail + (cut ? "" : good));
        // One entry and the length of one good line show that neither the damaged line nor the
        // whole one after it was taken.
        EXPECT_EQ(text.entries.size(), 1u);
        EXPECT_EQ(text.wholeBytes, good.size());
        // rfind from position 0 asks whether the text starts with the expected words, so the
        // message may go on with details.
        EXPECT_EQ(text.damage.rfind(c.damage, 0), 0u) << text.damage;
    }
}

// A picture rendered again gets a further line in an appended manifest, so the later line has to
// replace the earlier one: a.png ends with size 3, not 1.
TEST(ManifestTest, TheLastLineForAFileWins) {
    const auto latest = render::LatestEntries(
        {{"a.png", "a", 1, kDigest}, {"b.png", "b", 2, kDigest}, {"a.png", "a", 3, kDigest}});
    ASSERT_EQ(latest.size(), 2u);
    EXPECT_EQ(latest.at("a.png").size, 3u);
}

TEST(ManifestTest, ManifestNames) {
    // Either the plain name or that of share K of N, with numbers of any length.
    for (const char* name :
         {"manifest.jsonl", "manifest-1-of-4.jsonl", "manifest-12-of-300.jsonl"}) {
        EXPECT_TRUE(render::IsManifestName(name)) << name;
    }
    // Near misses: another extension, a share numbered 0, no total, and extra text before or after
    // the name.
    for (const char* name : {"manifest.json", "manifest-0-of-4.jsonl", "manifest-1-of-.jsonl",
                             "xmanifest.jsonl", "manifest.jsonl.tmp"}) {
        EXPECT_FALSE(render::IsManifestName(name)) << name;
    }
}

class DurableBatchTest : public TempFolderTest {
  protected:
    const std::string manifest = Path("manifest.jsonl");
    // The content whose digest is kDigest.
    const std::vector<std::uint8_t> bytes = {'h', 'e', 'l', 'l', 'o'};

    // A batch of every two pictures, or each hour, made on a thread of its own.
    std::unique_ptr<render::DurableBatch> BackgroundBatch() const {
        // The hour cannot pass within a test, so here only the count of two or a Flush makes a
        // batch.
        auto batch = std::make_unique<render::DurableBatch>(
            dir_.string(), manifest, false, 0, render::BatchPolicy{2, std::chrono::hours(1)});
        EXPECT_TRUE(batch->FlushInBackground());
        return batch;
    }
};

// Pictures are listed only when their batch is made: after the policy's count, or when
// flushed.
TEST_F(DurableBatchTest, ListsPicturesBatchByBatch) {
    // A leftover manifest, to show that a batch opened without appending empties it.
    std::ofstream(manifest) << "stale\n";
    {
        render::DurableBatch batch(dir_.string(), manifest, false, 0,
                                   render::BatchPolicy{3, std::chrono::hours(1)});
        EXPECT_EQ(Slurp(manifest), "");  // started anew
        batch.Write("a.png", "a", bytes);
        batch.Write("b.png", "b", bytes);
        EXPECT_EQ(Slurp(manifest), "");
        // The picture is on disk before the manifest lists it. A kill at this point leaves an
        // unlisted file, not a listed one that is missing.
        EXPECT_EQ(Slurp((dir_ / "b.png").string()), "hello");
        batch.Write("c.png", "c", bytes);
        // The third picture fills the batch, so all three are listed by the time Write returns.
        EXPECT_EQ(render::ParseRenderManifest(Slurp(manifest)).entries.size(), 3u);
        batch.Write("d.png", "d", bytes);
        // The fourth starts a new batch and stays unlisted until the Flush below.
        EXPECT_EQ(render::ParseRenderManifest(Slurp(manifest)).entries.size(), 3u);
        batch.Flush();
        const render::ManifestText text = render::ParseRenderManifest(Slurp(manifest));
        ASSERT_EQ(text.entries.size(), 4u);
        EXPECT_EQ(text.entries[3].file, "d.png");
        EXPECT_EQ(text.entries[3].sha256, kDigest);
    }
    // Appending keeps the whole lines and cuts off a damaged end.
    const std::uint64_t whole = render::ParseRenderManifest(Slurp(manifest)).wholeBytes;
    // Half a line without a break, as a kill would leave it. The whole length was taken before
    // this, so it marks where the good lines end.
    std::ofstream(manifest, std::ios::app) << "{\"file\":\"e.p";
    {
        // Opened to append at the whole length, with a batch for every picture, so this one Write
        // lists e.png without a Flush.
        render::DurableBatch batch(dir_.string(), manifest, true, whole,
                                   render::BatchPolicy{1, std::chrono::hours(1)});
        batch.Write("e.png", "e", bytes);
    }
    const render::ManifestText text = render::ParseRenderManifest(Slurp(manifest));
    // No damage and five entries prove that the fragment was cut off; had the new line been added
    // behind it, the two would have formed one unreadable line.
    EXPECT_EQ(text.damage, "");
    ASSERT_EQ(text.entries.size(), 5u);
    EXPECT_EQ(text.entries[4].file, "e.png");
}

TEST_F(DurableBatchTest, TheIntervalMakesABatchToo) {
    // An interval of zero has already passed at the first Write, so one picture is listed although
    // the count asks for 1000.
    render::DurableBatch batch(dir_.string(), manifest, false, 0,
                               render::BatchPolicy{1000, std::chrono::milliseconds(0)});
    batch.Write("a.png", "a", std::vector<std::uint8_t>{1});
    EXPECT_EQ(render::ParseRenderManifest(Slurp(manifest)).entries.size(), 1u);
}

// With the batches on a thread of their own, a writer only queues its picture; the batch
// still comes after the policy's count, and Flush lists the rest.
TEST_F(DurableBatchTest, ABackgroundThreadMakesTheBatches) {
    const std::unique_ptr<render::DurableBatch> background = BackgroundBatch();
    render::DurableBatch& batch = *background;
    batch.Write("a.png", "a", bytes);
    batch.Write("b.png", "b", bytes);
    // The batch is made on another thread at a moment the test cannot know, so it polls with a
    // limit, and the check after the loop decides.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Reading while the thread appends is harmless here: a half-written line does not count as an
    // entry, and the loop looks again.
    while (render::ParseRenderManifest(Slurp(manifest)).entries.size() < 2 &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(render::ParseRenderManifest(Slurp(manifest)).entries.size(), 2u);
    // One picture does not reach the count of two, so it is Flush that lists it, and it must have
    // done so when it returns.
    batch.Write("c.png", "c", bytes);
    batch.Flush();
    const render::ManifestText text = render::ParseRenderManifest(Slurp(manifest));
    ASSERT_EQ(text.entries.size(), 3u);
    EXPECT_EQ(text.entries[2].file, "c.png");
}

// A batch that fails on its thread stops the writers with its error, and the final Flush
// reports it too: nothing goes on as if the pictures were listed.
TEST_F(DurableBatchTest, ABackgroundBatchThatFailsStopsTheWriters) {
    const std::unique_ptr<render::DurableBatch> background = BackgroundBatch();
    render::DurableBatch& batch = *background;
    // Room for the pictures of five bytes, not for two manifest lines.
    const FileSizeLimit limit(150);
    // A manifest line for p0.png takes 114 bytes, so a batch of two needs 228 and hits the limit
    // of 150, while the pictures stay far below it.
    std::string failure;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Write only queues, so the error of a failed batch comes out of some later Write. The loop
    // goes on writing until one throws or the time is up.
    for (int i = 0; failure.empty() && std::chrono::steady_clock::now() < deadline; ++i) {
        try {
            batch.Write("p" + std::to_string(i) + ".png", "p", bytes);
        } catch (const cli::EFileError& e) {
            failure = e.Message();
        }
        // Gives the batch thread time to run and fail between two writes.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_NE(failure.find("cannot append to the manifest " + manifest), std::string::npos)
        << failure;
    // The error is kept, not used up by the Write that threw it: Flush has to fail with the very
    // same message.
    ExpectError<cli::EFileError>([&] { batch.Flush(); }, failure);
    // The system's own reason must be part of the message, which also shows that the size limit
    // caused the failure.
    EXPECT_NE(failure.find("File too large"), std::string::npos) << failure;
}

// The small library's 12 designs as PPM, with the program's --verify and --join.
class ManifestProgramTest : public RenderProgramTest {
  protected:
    // Further options go at the end, so a test can add --resume or --shard to the same basic run.
    ProgramResult RenderInto(const std::string& folder, std::vector<std::string> more = {}) const {
        std::vector<std::string> arguments = {"scene.zrl", "--all",    "-o",
                                              folder,      "--format", "ppm"};
        arguments.insert(arguments.end(), more.begin(), more.end());
        return Run(arguments);
    }
    render::ManifestText ManifestAt(const std::string& name) const {
        return render::ParseRenderManifest(Slurp(name));
    }
};

TEST_F(ManifestProgramTest, ListsEveryPictureWithItsSizeAndDigest) {
    ASSERT_EQ(RenderInto("out").status, 0);
    const render::ManifestText text = ManifestAt("out/manifest.jsonl");
    EXPECT_EQ(text.damage, "");
    ASSERT_EQ(text.entries.size(), 12u);
    // Twelve entries and twelve distinct codes together show that no design is listed twice in
    // place of another.
    std::set<std::string> codes;
    for (const render::ManifestEntry& entry : text.entries) {
        EXPECT_EQ(entry.file, entry.code + ".ppm");
        // Size and digest are taken from the files on disk, so the manifest is checked against
        // what was really written.
        EXPECT_EQ(entry.size, std::filesystem::file_size(Path("out/" + entry.file)));
        EXPECT_EQ(entry.sha256, render::Sha256OfFile(Path("out/" + entry.file)));
        codes.insert(entry.code);
    }
    EXPECT_EQ(codes.size(), 12u);
    const ProgramResult verified = Run({"--verify", "out"});
    EXPECT_EQ(verified.status, 0) << verified.err;
    EXPECT_EQ(verified.out, "12 listed pictures, all whole\n");
}

// --resume keeps only what the manifest lists with its size (and with --verify its digest);
// a picture on disk that it does not list is rendered again.
TEST_F(ManifestProgramTest, ResumeTrustsOnlyListedPicturesOfTheirSize) {
    ASSERT_EQ(RenderInto("out").status, 0);
    // With the first run's index gone, the check at the end of the test can pass only on an index
    // that a resumed run wrote.
    std::filesystem::remove(Path("out/index.csv"));
    // Unlisted: its line dropped, its file made wrong.
    std::string manifest = Slurp("out/manifest.jsonl");
    const std::size_t line = manifest.find("{\"file\":\"c14-t9-f04.ppm\"");
    manifest.erase(line, manifest.find('\n', line) + 1 - line);
    Write("out/manifest.jsonl", manifest + "{\"file\":\"c12");  // and a damaged end
    Write("out/c14-t9-f04.ppm", "not a picture");
    std::filesystem::remove(Path("out/c14-t1-f04.ppm"));            // missing
    std::filesystem::resize_file(Path("out/c14-t1-f10.ppm"), 100);  // cut short
    std::string same = Slurp("out/c12-t1-f04.ppm");                 // same size, changed
    // Flipping the bits of the last byte changes the digest but not the size, the one kind of
    // damage that a plain --resume does not notice.
    same[same.size() - 1] = static_cast<char>(same.back() ^ 0xFF);
    Write("out/c12-t1-f04.ppm", same);

    // Without --verify, only the list and the sizes are compared. The unlisted, missing and
    // shortened pictures are rendered again, and the changed one is kept.
    const ProgramResult resumed = RenderInto("out", {"--resume"});
    ASSERT_EQ(resumed.status, 0) << resumed.err;
    EXPECT_NE(resumed.err.find("ends in a damaged line (line 12 is cut short)"), std::string::npos)
        << resumed.err;
    const ProgramResult changed = Run({"--verify", "out"});
    EXPECT_EQ(changed.status, 1);
    // That this is the only complaint proves that the other three damaged pictures were put right.
    EXPECT_EQ(changed.out, "out/c12-t1-f04.ppm: contents changed (SHA-256 differs)\n");
    EXPECT_EQ(changed.err, "decorrender: 1 problems among 12 listed pictures\n");

    // With --verify the digests are compared as well, so now the changed picture is rendered again
    // too.
    const ProgramResult hashed = RenderInto("out", {"--resume", "--verify"});
    ASSERT_EQ(hashed.status, 0) << hashed.err;
    EXPECT_EQ(Run({"--verify", "out"}).status, 0);
    EXPECT_EQ(ManifestAt("out/manifest.jsonl").damage, "");
    // The four pictures that were damaged are checked by their pixels, since a manifest could also
    // agree with a wrong picture.
    ExpectFormulaPicture("out/c14-t9-f04.ppm", {0, 8, 0});
    ExpectFormulaPicture("out/c14-t1-f04.ppm", {0, 1, 0});
    ExpectFormulaPicture("out/c14-t1-f10.ppm", {0, 1, 9});
    ExpectFormulaPicture("out/c12-t1-f04.ppm", {2, 1, 0});
    EXPECT_NE(Slurp("out/index.csv").find("c12-t9-f17.ppm"), std::string::npos);
}

TEST_F(ManifestProgramTest, VerifyReportsEachMissingOrChangedFile) {
    ASSERT_EQ(RenderInto("out").status, 0);
    std::filesystem::remove(Path("out/c14-t1-f04.ppm"));
    std::filesystem::resize_file(Path("out/c14-t1-f10.ppm"), 100);
    std::ofstream(Path("out/manifest.jsonl"), std::ios::app) << "garbage\n";
    const ProgramResult result = Run({"--verify", "out"});
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.out.find("out/c14-t1-f04.ppm: missing\n"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("out/c14-t1-f10.ppm: size 100, listed "), std::string::npos);
    EXPECT_NE(result.out.find("out/manifest.jsonl: line 13 is not a JSON object"),
              std::string::npos);
    // The damaged line counts as a problem beside the two pictures, but not as a listed picture,
    // so the total stays 12.
    EXPECT_EQ(result.err, "decorrender: 3 problems among 12 listed pictures\n");

    // The pictures lie in out, so the test folder itself has no manifest. Status 2 says that
    // nothing could be checked, as against 1 for problems found.
    const ProgramResult none = Run({"--verify", "."});
    EXPECT_EQ(none.status, 2);
    EXPECT_NE(none.err.find("no manifest in ."), std::string::npos) << none.err;
}

// The shares of a split, in one folder or in several, join into one index and manifest that
// hold every design exactly once.
TEST_F(ManifestProgramTest, JoinChecksEveryShareAndWritesTheWhole) {
    for (int k = 1; k <= 3; ++k) {
        const std::string shard = std::to_string(k) + "/3";
        // Each share is rendered twice, into a common folder and into one of its own, to cover
        // both ways of joining.
        ASSERT_EQ(RenderInto("one", {"--shard", shard}).status, 0);
        ASSERT_EQ(RenderInto("s" + std::to_string(k), {"--shard", shard}).status, 0);
    }
    // The output folder is also the input here, so the joined files are written beside those of
    // the shares.
    ProgramResult joined = Run({"--join", "-o", "one", "one"});
    ASSERT_EQ(joined.status, 0) << joined.err;
    EXPECT_EQ(joined.out, "joined 3 shares, 12 pictures, into one\n");
    EXPECT_EQ(ManifestAt("one/manifest.jsonl").entries.size(), 12u);
    EXPECT_EQ(Run({"--verify", "one"}).status, 0);
    const std::string index = Slurp("one/index.csv");
    EXPECT_EQ(index.substr(0, index.find('\n')),
              "c14-t1-f04.ppm,c14,Honey oak,t1,Birch block,f4,Oak planks");

    // The shares are given out of order on purpose: the index must still begin with the first
    // design, which is in s1.
    joined = Run({"--join", "-o", "all", "s3", "s1", "s2"});
    ASSERT_EQ(joined.status, 0) << joined.err;
    // Paths in the index are relative to the output folder, hence the step up and into s1. The 19
    // characters compared end just before the last m of the name.
    EXPECT_EQ(Slurp("all/index.csv").substr(0, 19), "../s1/c14-t1-f04.pp");
    EXPECT_EQ(Run({"--verify", "all"}).status, 0);

    // Sets up the refusals: share 2 now exists in two folders, and share 3 has lost its index.
    // This has to come after the joins above, which need s3 complete.
    std::filesystem::copy(Path("s2"), Path("s2copy"));
    std::filesystem::remove(Path("s3/index-3-of-3.csv"));
    const struct {
        std::vector<std::string> folders;
        const char* message;
    } refused[] = {
        {{"s1", "s2"}, "share 3 of 3 is missing"},
        {{"s1", "s2", "s2copy", "one"}, "is in both"},
        {{"s1", "s2", "s3"}, "share 3 of 3 in s3 is not complete (no index-3-of-3.csv)"},
        {{"s1", "nowhere"}, "no folder nowhere"},
    };
    for (const auto& r : refused) {
        std::vector<std::string> arguments = {"--join", "-o", "bad"};
        arguments.insert(arguments.end(), r.folders.begin(), r.folders.end());
        const ProgramResult result = Run(arguments);
        EXPECT_EQ(result.status, 2) << r.message;
        EXPECT_NE(result.err.find(r.message), std::string::npos) << result.err;
        // A refused join must not leave an index that could pass for a finished one.
        EXPECT_FALSE(Exists("bad/index.csv"));
    }
}

// Shares of a run made before the JPEGs carried restart markers (plain compressions, listed
// as then) verify, resume and join with the shares of a run of today: names, indexes,
// manifests and the split are as they were; only the order of the work and the bytes of a
// picture changed.
TEST_F(ManifestProgramTest, SharesOfOlderRunsVerifyResumeAndJoinWithNewOnes) {
    const auto render = [&](const std::string& folder, int share, bool resume) {
        std::vector<std::string> arguments = {
            "scene.zrl", "--all", "-o",      folder,
            "--format",  "jpg",   "--shard", std::to_string(share) + "/3"};
        if (resume) {
            arguments.push_back("--resume");
        }
        return Run(arguments);
    };
    for (int k = 1; k <= 3; ++k) {
        ASSERT_EQ(render("s" + std::to_string(k), k, false).status, 0);
    }
    // Saved before the share is altered, to compare with the index that the resumed run writes.
    const std::string index = Slurp("s2/index-2-of-3.csv");
    // Share 2 as the older program left it.
    std::string lines;
    for (const render::ManifestEntry& entry : ManifestAt("s2/manifest-2-of-3.jsonl").entries) {
        const std::string path = "s2/" + entry.file;
        const std::string file = Slurp(path);
        const std::vector<std::uint8_t> ours(file.begin(), file.end());
        // The height divided by 16 and rounded up is the count passed for the cut; a height of 33
        // would give 3. Today's file must pass and the plain compression below must fail, or the
        // test would not be about two different kinds of file.
        ASSERT_NO_THROW(codec::CutAtRestarts(ours, (scenebytes::kBase.height + 15) / 16));
        // Decoding and compressing again with the reference library gives the same picture without
        // restart markers.
        const std::vector<std::uint8_t> older = codec::reference::EncodeJpegSamples(
            scenebytes::kBase.width, scenebytes::kBase.height, codec::reference::JpegKind::Rgb,
            codec::reference::DecodeJpegToRgb(ours), 90);
        ASSERT_THROW(codec::CutAtRestarts(older, (scenebytes::kBase.height + 15) / 16),
                     codec::ECodecError);
        Write(path, std::string(older.begin(), older.end()));
        // The new compression has another size and digest, so the line is made anew; with the old
        // one, --verify would report the picture and --resume would render it again.
        lines +=
            render::ManifestLine({entry.file, entry.code, older.size(), render::Sha256Hex(older)});
    }
    Write("s2/manifest-2-of-3.jsonl", lines);
    ASSERT_EQ(Run({"--verify", "s2"}).out, "4 listed pictures, all whole\n");

    // Resuming keeps every older picture, and renders one that is gone anew.
    const std::string gone = ManifestAt("s2/manifest-2-of-3.jsonl").entries[1].file;
    const std::string kept = ManifestAt("s2/manifest-2-of-3.jsonl").entries[2].file;
    const std::string keptBytes = Slurp("s2/" + kept);
    std::filesystem::remove(Path("s2/" + gone));
    std::filesystem::remove(Path("s2/index-2-of-3.csv"));
    const ProgramResult resumed = render("s2", 2, true);
    ASSERT_EQ(resumed.status, 0) << resumed.err;
    // The same bytes as before mean that the older file was left alone, not rendered again in
    // today's form.
    EXPECT_EQ(Slurp("s2/" + kept), keptBytes);
    const std::string again = Slurp("s2/" + gone);
    // The picture that was gone comes back with restart markers, so the share now holds both
    // kinds.
    EXPECT_NO_THROW(codec::CutAtRestarts(std::vector<std::uint8_t>(again.begin(), again.end()),
                                         (scenebytes::kBase.height + 15) / 16));
    // The index names pictures and designs, not their bytes, so it comes out the same for a mixed
    // share.
    EXPECT_EQ(Slurp("s2/index-2-of-3.csv"), index);
    EXPECT_EQ(Run({"--verify", "s2"}).status, 0);

    const ProgramResult joined = Run({"--join", "-o", "all", "s1", "s2", "s3"});
    ASSERT_EQ(joined.status, 0) << joined.err;
    EXPECT_EQ(ManifestAt("all/manifest.jsonl").entries.size(), 12u);
    const ProgramResult verified = Run({"--verify", "all"});
    EXPECT_EQ(verified.status, 0) << verified.out;
    EXPECT_EQ(verified.out, "12 listed pictures, all whole\n");
}

TEST_F(ManifestProgramTest, ShardAutoTakesTheShareFromTheEnvironment) {
    // The variable gives share and total together; 12 designs in 3 shares make 4 for this one.
    ProgramResult result =
        RunProgram(DECORRENDER_PROGRAM,
                   {"scene.zrl", "--all", "-o", "out", "--format", "ppm", "--shard", "auto"},
                   dir_.string(), {"DECORRENDER_SHARD=2/3"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_TRUE(Exists("out/index-2-of-3.csv"));
    EXPECT_EQ(ManifestAt("out/manifest-2-of-3.jsonl").entries.size(), 4u);

    // JOB_COMPLETION_INDEX counts from 0 and carries no total, so --shards supplies it: index 3 of
    // 4 is share 4, with 12 / 4 = 3 pictures.
    result = RunProgram(
        DECORRENDER_PROGRAM,
        {"scene.zrl", "--all", "-o", "k8s", "--format", "ppm", "--shard", "auto", "--shards", "4"},
        dir_.string(), {"JOB_COMPLETION_INDEX=3"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(ManifestAt("k8s/manifest-4-of-4.jsonl").entries.size(), 3u);
}

// A run killed outright, then resumed: every picture listed is whole, none is missing. The
// kill comes as soon as the first file appears, wherever the run then is; on a quick
// machine it may even have ended, which the resume must take as well.
TEST_F(ManifestProgramTest, KilledRunResumesToAWholeSet) {
    // Large pictures make the run last longer, so that the kill is likely to come in the middle of
    // it.
    const scenebytes::PictureShape large{1500, 1500};
    Write("large.zrl", scenebytes::SmallSceneLibrary(large));
    const RunningProgram running =
        Start({"large.zrl", "--all", "-o", "out", "-j", "2", "--format", "ppm"});
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    // The program makes the folder itself, so it may not be there yet. The error_code forms turn
    // that, or a failure to open it, into "no file yet" instead of an exception.
    const auto anyFile = [this] {
        std::error_code error;
        return std::filesystem::is_directory(dir_ / "out", error) &&
               std::filesystem::directory_iterator(dir_ / "out", error) !=
                   std::filesystem::directory_iterator();
    };
    while (std::chrono::steady_clock::now() < deadline && !anyFile()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ::kill(running.pid, SIGKILL);
    // The killed program must be gone before the resume starts, so that two runs do not work in
    // the same folder.
    WaitForProgram(running);
    // The number of threads is left out this time: a resume need not repeat the first run's -j.
    const ProgramResult resumed =
        Run({"large.zrl", "--all", "-o", "out", "--resume", "--format", "ppm"});
    ASSERT_EQ(resumed.status, 0) << resumed.err;
    const ProgramResult verified = Run({"--verify", "out"});
    EXPECT_EQ(verified.status, 0) << verified.out;
    // Whatever the kill left behind, listed or not, the set must end up as the full 12 with
    // matching contents.
    EXPECT_EQ(verified.out, "12 listed pictures, all whole\n");
}

}  // namespace
