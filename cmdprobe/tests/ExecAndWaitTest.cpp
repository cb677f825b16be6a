/*
 * Runs ExecAndWait on the probe child and judges it by the returned exit code and by what the
 * child leaves in the test's folder, a report or a marker file. The folder is the current
 * directory, so a relative name given to a child lands there unless the call names another
 * directory. The last test reaches ExecAndWait through TForm1, which receives it as a function in
 * its options.
 */
#include <gtest/gtest.h>

#include "CommandFolderTest.h"
#include "cmdprobe/Common.h"
#include "cmdprobe/cmdprobeU.h"
#include "platform/launch/ProcessLaunch.h"

using namespace cmdprobe_test;
using win32::SW_SHOWDEFAULT;

class ExecAndWaitTest : public CommandFolderTest {
  protected:
    std::string ReportTo() const { return " --report " + Path("report").string(); }
    std::optional<std::string> Report() const { return Slurp(Path("report")); }
};

TEST_F(ExecAndWaitTest, ReturnsTheExitCodeOrMinusOneWhenNothingStarts) {
    struct Case {
        std::string program;
        std::string parameters;
        int result;
    };
    // A child ended by a signal returns 128 plus the signal number, so signal 9 gives 128 + 9 =
    // 137. A command that cannot be started gives -1.
    const Case cases[] = {
        {Probe(), "--exit 5", 5},
        {"", Probe() + " --exit 6", 6},  // the line begins with a blank
        {Probe(), "", 0},
        {Probe(), "--signal 9", 137},
        {"", "je.exe", -1},
        {"", "", -1},
        {"no-such-program-anywhere", "--exit 1", -1},
        {R"(d:\jdk13\bin\javac.exe)", "-verbose HelloWorldApp.java", -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ExecAndWait(c.program, c.parameters, "", SW_SHOWDEFAULT), c.result)
            << c.program << " " << c.parameters;
    }
    EXPECT_EQ(ExecAndWait(Probe(), "--exit 2", "", 0x12340000), 2) << "show value unused";
}

TEST_F(ExecAndWaitTest, StartsTheChildInTheDirectoryGivenOrInOurs) {
    fs::create_directories(Path("sub"));
    EXPECT_EQ(ExecAndWait(Probe(), ReportTo() + " --cwd", "", SW_SHOWDEFAULT), 0);
    EXPECT_EQ(ExecAndWait(Probe(), ReportTo() + " --cwd", "sub", SW_SHOWDEFAULT), 0);
    EXPECT_EQ(ExecAndWait(Probe(), ReportTo() + " --cwd", Path("sub").string(), SW_SHOWDEFAULT), 0);
    // The child reports its directory with links resolved, so the expected path is resolved too.
    const std::string here = fs::canonical(dir_).string();
    // The probe appends to its report, so the three runs leave three lines: our folder, then sub
    // by its relative and by its full path.
    EXPECT_EQ(Report(), here + "\n" + here + "/sub\n" + here + "/sub\n");
    // The child would return 0 if it fell back to our directory, so -1 shows that it did not
    // start.
    EXPECT_EQ(ExecAndWait(Probe(), "--exit 0", "no-such-folder", SW_SHOWDEFAULT), -1);
}

TEST_F(ExecAndWaitTest, TheChildLeadsASessionOfItsOwn) {
    EXPECT_EQ(ExecAndWait(Probe(), ReportTo() + " --sid --fds", "", SW_SHOWDEFAULT), 0);
    EXPECT_EQ(Report(), "sid: yes\nfds: 0 1 2\n");
}

TEST_F(ExecAndWaitTest, TextsLongerThanTheBuffersStartNothing) {
    // program + " " + parameters: exactly 512 characters fit.
    const std::string start = Probe() + " --create marker --out ";
    // The empty program still contributes the separating blank, which leaves 511 characters for
    // the parameters: 1 + 511 = 512. One more x makes 513, and the missing marker shows that the
    // line was not cut short and run.
    const std::string fits = start + std::string(512 - 1 - start.size(), 'x');
    ASSERT_EQ(1 + fits.size(), 512u);
    EXPECT_EQ(ExecAndWait("", fits, "", SW_SHOWDEFAULT), 0);
    EXPECT_TRUE(fs::exists(Path("marker")));
    fs::remove(Path("marker"));
    EXPECT_EQ(ExecAndWait("", fits + "x", "", SW_SHOWDEFAULT), -1);
    EXPECT_FALSE(fs::exists(Path("marker")));

    // A directory text of 255 characters is accepted. Putting "./" in front names the same folder
    // with 257 characters and is refused, so the length alone decides.
    const std::string longest(255, 'd');
    fs::create_directories(Path(longest));
    EXPECT_EQ(ExecAndWait(Probe(), "--create marker", longest, SW_SHOWDEFAULT), 0);
    EXPECT_TRUE(fs::exists(Path(longest) / "marker"));
    EXPECT_EQ(ExecAndWait(Probe(), "--create marker2", "./" + longest, SW_SHOWDEFAULT), -1);
    EXPECT_FALSE(fs::exists(Path(longest) / "marker2"));
}

TEST_F(ExecAndWaitTest, TheButtonOfItsBuildRunsTheParametersAlone) {
    BuildOptions options;
    options.ExecAndWait = &ExecAndWait;
    options.CommandLine = Probe() + " --create marker";
    TForm1 form(options);
    // WithMemo is not set here, so the form has no memo.
    EXPECT_EQ(form.Memo1, nullptr);
    form.Button1Click();
    EXPECT_TRUE(fs::exists(Path("marker")));

    options.CommandLine = "je.exe";
    TForm1 row20(options);
    row20.Button1Click();
    EXPECT_TRUE(reports_.empty()) << "a child that does not start is no error";
    EXPECT_FALSE(fs::exists(Path("tt.")));
}
