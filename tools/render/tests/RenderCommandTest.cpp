// decorrender's commands (render, verify, join, web) against the command lines without a
// command that stand for them, their help and their manual page.

#include <map>
#include <sstream>

#include "RenderTestFolder.h"
#include "testsupport/DescribedSceneBytes.h"
#include "tools/cli/ManPage.h"
#include "tools/render/RenderRequest.h"

namespace {

namespace fs = std::filesystem;

struct AliasCase {
    const char* name;
    std::vector<std::string> before;   // run first in each folder: what the command reads
    std::vector<std::string> command;  // the command's form
    std::vector<std::string> alias;    // the form without a command
};

const AliasCase kAliases[] = {
    {"OneDesign",
     {},
     {"render", "scene.zrl", "-o", "design.ppm", "--floor", "f4", "--cabinet", "c12"},
     {"scene.zrl", "-o", "design.ppm", "--floor", "f4", "--cabinet", "c12"}},
    {"EveryDesign",
     {},
     {"render", "scene.zrl", "--all", "-o", "out", "--format", "ppm", "--shard", "2/3"},
     {"scene.zrl", "--all", "-o", "out", "--format", "ppm", "--shard", "2/3"}},
    {"Verify",
     {"scene.zrl", "--all", "-o", "out", "--format", "ppm"},
     {"verify", "out"},
     {"--verify", "out"}},
    {"VerifyOfTwoFolders",
     {"scene.zrl", "--all", "-o", "out", "--format", "ppm", "--shard", "1/2"},
     {"verify", "out", "out"},
     {"out", "--verify", "out"}},
    {"Join",
     {"scene.zrl", "--all", "-o", "out", "--format", "ppm"},
     {"join", "-o", "joined", "out"},
     {"--join", "-o", "joined", "out"}},
    {"Web", {}, {"web", "-o", "site", "room.zrl"}, {"room.zrl", "--web", "site"}},
};

void PrintTo(const AliasCase& c, std::ostream* out) {
    *out << c.name;
}

class RenderAliasTest : public RenderProgramTest, public testing::WithParamInterface<AliasCase> {
  protected:
    // Runs before and then arguments in a fresh folder of the test's holding the small
    // library, and as room.zrl a scene whose masks a web browser can compose.
    ProgramResult RunIn(const std::string& folder, const std::vector<std::string>& before,
                        const std::vector<std::string>& arguments) const {
        fs::create_directory(dir_ / folder);
        fs::copy_file(dir_ / "scene.zrl", dir_ / folder / "scene.zrl");
        scenebytes::TestScene room = scenebytes::FourSurfaceScene();
        room.blackAndWhiteMasks = true;
        Write(folder + "/room.zrl", scenebytes::DescribedSceneLibrary(room));
        if (!before.empty()) {
            EXPECT_EQ(RunProgram(DECORRENDER_PROGRAM, before, Path(folder)).status, 0);
        }
        return RunProgram(DECORRENDER_PROGRAM, arguments, Path(folder));
    }
    // Every file under the folder by its path there, with its bytes; a manifest's lines
    // sorted, for the workers of a run list their pictures in the order they finish.
    std::map<std::string, std::string> Tree(const std::string& folder) const {
        std::map<std::string, std::string> tree;
        for (const auto& e : fs::recursive_directory_iterator(dir_ / folder)) {
            if (!e.is_regular_file()) {
                continue;
            }
            std::string bytes = TempFolderTest::Slurp(e.path().string());
            if (e.path().extension() == ".jsonl") {
                bytes = SortedLines(bytes);
            }
            tree[fs::relative(e.path(), dir_ / folder).string()] = bytes;
        }
        return tree;
    }
    static std::string SortedLines(const std::string& text) {
        std::vector<std::string> lines;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) {
            lines.push_back(line);
        }
        std::sort(lines.begin(), lines.end());
        std::string sorted;
        for (const std::string& line : lines) {
            sorted += line + "\n";
        }
        return sorted;
    }
};

TEST_P(RenderAliasTest, TheCommandAndItsAliasDoTheSame) {
    const AliasCase& c = GetParam();
    const ProgramResult command = RunIn("command", c.before, c.command);
    const ProgramResult alias = RunIn("alias", c.before, c.alias);
    EXPECT_EQ(command.status, 0) << command.err;
    EXPECT_EQ(alias.status, 0) << alias.err;
    EXPECT_EQ(command.out, alias.out);
    EXPECT_EQ(command.err, alias.err);
    const std::map<std::string, std::string> written = Tree("command");
    EXPECT_GT(written.size(), 1u) << "the command wrote nothing beside the library";
    const std::map<std::string, std::string> aliasWrote = Tree("alias");
    EXPECT_EQ(written.size(), aliasWrote.size());
    for (const auto& [name, bytes] : written) {
        EXPECT_TRUE(aliasWrote.contains(name) && aliasWrote.at(name) == bytes) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(Commands, RenderAliasTest, testing::ValuesIn(kAliases),
                         [](const auto& tested) { return std::string(tested.param.name); });

// Verify's problems and join's refusal keep their exit statuses under their commands.
TEST_F(RenderProgramTest, VerifyAndJoinKeepTheirExitStatuses) {
    ASSERT_EQ(Run({"render", "scene.zrl", "--all", "-o", "out", "--format", "ppm"}).status, 0);
    fs::remove(dir_ / "out" / "c14-t1-f04.ppm");
    const ProgramResult verified = Run({"verify", "out"});
    EXPECT_EQ(verified.status, 1);
    EXPECT_NE(verified.out.find("out/c14-t1-f04.ppm"), std::string::npos) << verified.out;
    ASSERT_EQ(Run({"render", "scene.zrl", "--all", "-o", "half", "--shard", "1/2"}).status, 0);
    const ProgramResult joined = Run({"join", "-o", "joined", "half"});
    EXPECT_EQ(joined.status, 2);
    EXPECT_FALSE(Exists("joined/index.csv"));
}

struct HelpCase {
    const char* name;
    std::vector<std::string> words;
    const char* shows;  // a line of what standard output shows
};

const HelpCase kHelps[] = {
    {"Overview", {"--help"}, "  render LIB [-o FILE] [--all] [--design CODE]\n"},
    {"OverviewWrapsUnderTheOperands",
     {"--help"},
     "  render LIB [-o FILE] [--all] [--design CODE]\n         [--surface NAME=F]"},
    {"OverviewByAlias", {"scene.zrl", "--help"}, "  verify DIR...\n"},
    {"HelpWord", {"help"}, "  join DIR... [-o OUT]\n"},
    {"Render", {"render", "--help"}, "Usage: decorrender render LIB [-o FILE]"},
    {"RenderShort", {"render", "-h"}, "  --shard K/N "},
    {"HelpOfACommand", {"help", "verify"}, "Usage: decorrender verify DIR...\n"},
    {"Join", {"join", "--help"}, "  -o, --output OUT "},
    {"Web", {"web", "--help"}, "Usage: decorrender web LIB [-o DIR]\n"},
};

class RenderHelpTest : public RenderProgramTest, public testing::WithParamInterface<HelpCase> {};

TEST_P(RenderHelpTest, GoesToStandardOutput) {
    const ProgramResult result = Run(GetParam().words);
    EXPECT_EQ(result.status, 0);
    EXPECT_NE(result.out.find(GetParam().shows), std::string::npos) << result.out;
    EXPECT_EQ(result.err, "");
}

INSTANTIATE_TEST_SUITE_P(Help, RenderHelpTest, testing::ValuesIn(kHelps),
                         [](const auto& tested) { return std::string(tested.param.name); });

// The aliases are in the overview, as in the manual page, which says the same.
TEST_F(RenderProgramTest, TheOverviewNamesTheAliases) {
    const ProgramResult result = Run({"--help"});
    for (const char* alias : {"'decorrender LIB [OPTIONS]' is 'decorrender render LIB [OPTIONS]'",
                              "'decorrender --verify DIR...' is\n'decorrender verify DIR...'"}) {
        EXPECT_NE(result.out.find(alias), std::string::npos) << result.out;
    }
}

// The manual page as groff shows it: a section for each command from its table, and the
// aliases named.
TEST_F(RenderProgramTest, TheManualPageHasEachCommandAndNamesTheAliases) {
    const std::string page =
        Write("decorrender.1", cli::ManPage(render::RenderProgramDoc(), "1.0", {}));
    const ProgramResult r = RunProgram(
        "/usr/bin/groff", {"-man", "-Tutf8", "-ww", "-P-cbou", "-rHY=0", page}, dir_.string());
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "") << "no warnings";
    // Filled and justified text, read as words.
    std::string text;
    std::istringstream words(r.out);
    for (std::string word; words >> word;) {
        text += word + " ";
    }
    for (const char* part : {
             "COMMANDS decorrender render decorrender render LIB [-o FILE]",
             "--shard K/N with --all: render only share K of N",
             "decorrender verify decorrender verify DIR... Checks rendered folders",
             "decorrender join decorrender join DIR... [-o OUT]",
             "-o, --output OUT the folder of the joined index and manifest",
             "decorrender web decorrender web LIB [-o DIR]",
             "'decorrender LIB [OPTIONS]' is 'decorrender render LIB [OPTIONS]'",
             "'decorrender LIB --web DIR' is 'decorrender web -o DIR LIB'",
             "'decorrender --verify DIR...' is 'decorrender verify DIR...'",
             "'decorrender --join -o OUT DIR...' is 'decorrender join -o OUT DIR...'",
         }) {
        EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
    }
}

}  // namespace
