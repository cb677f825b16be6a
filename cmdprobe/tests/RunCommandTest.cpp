/*
 * Drives TForm1::RunCommand with the probe child through the handle set-ups and checks where the
 * output goes: the capture file tt., the memo, or the test's own standard handles. RunCommand
 * prepares the capture file before it starts the child, waits for the child, and returns its exit
 * code, or STILL_ACTIVE when nothing started. A capture file that cannot be held raises
 * EStreamError instead; Button1Click turns that into a report, which the fixture collects in
 * reports_. Tests that loop over set-ups build a new form for each one and put tt. into a known
 * state first.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QTest>

#include "CommandFolderTest.h"
#include "cmdprobe/cmdprobeU.h"
#include "platform/core/Errors.h"
#include "platform/core/FileStream.h"
#include "platform/launch/ProcessLaunch.h"
#include "testsupport/StandardIds.h"

using namespace cmdprobe_test;
using win32::STILL_ACTIVE;

namespace {

// The memo is always requested because the tests read Memo1. The command line matters to tests
// that click the button; those that call RunCommand pass the command themselves and can leave it
// empty.
BuildOptions Options(HandleSetupKind setup, std::string commandLine = {}) {
    BuildOptions options;
    options.HandleSetup = setup;
    options.WithMemo = true;
    options.CommandLine = std::move(commandLine);
    return options;
}

// Kept by hand: a new set-up is covered by the descriptor test only once it is listed here.
const HandleSetupKind kAllSetups[] = {
    HandleSetupKind::NoRedirect,           HandleSetupKind::FlagOnly,
    HandleSetupKind::FileUnused,           HandleSetupKind::FileToOutput,
    HandleSetupKind::ExistingFileToOutput, HandleSetupKind::FileToError,
    HandleSetupKind::MemoToOutput,         HandleSetupKind::MemoToError,
};

}  // namespace

class RunCommandTest : public CommandFolderTest {
  protected:
    // The capture file can be held again: RunCommand let it go.
    void ExpectCaptureFileReleased() {
        // Some set-ups leave no capture file, and then there is nothing to open. The stream uses
        // the relative name and Path the folder's, but both reach the same file because the folder
        // is current.
        if (fs::exists(Path("tt."))) {
            EXPECT_NO_THROW(TFileStream("tt.", TFileMode::OpenReadWrite));
        }
    }
};

TEST_F(RunCommandTest, EachSetUpSendsTheChildsOutputWhereItSays) {
    struct Case {
        HandleSetupKind setup;
        std::optional<std::string> before;  // the capture file before the run
        std::optional<std::string> after;   // nullopt: there is none
        std::string memo;
    };
    // The rows show the difference between creating and opening. Creating empties the file, so "a
    // much longer old text" becomes "OUT". Opening keeps the bytes and writes from the start, so
    // "OUT" replaces "012" in "0123456789" and "3456789" remains. MemoToError also empties the
    // file, although the error text goes to the memo.
    const Case cases[] = {
        {HandleSetupKind::NoRedirect, std::nullopt, std::nullopt, "Memo1"},
        {HandleSetupKind::FlagOnly, std::nullopt, std::nullopt, "Memo1"},
        {HandleSetupKind::FileUnused, std::nullopt, "", "Memo1"},
        {HandleSetupKind::FileUnused, "old text", "", "Memo1"},
        {HandleSetupKind::FileToOutput, std::nullopt, "OUT", "Memo1"},
        {HandleSetupKind::FileToOutput, "a much longer old text", "OUT", "Memo1"},
        {HandleSetupKind::ExistingFileToOutput, "0123456789", "OUT3456789", "Memo1"},
        {HandleSetupKind::ExistingFileToOutput, "", "OUT", "Memo1"},
        {HandleSetupKind::FileToError, std::nullopt, "ERR", "Memo1"},
        {HandleSetupKind::MemoToOutput, std::nullopt, std::nullopt, "Memo1\nOUT"},
        {HandleSetupKind::MemoToError, std::nullopt, "", "Memo1\nERR"},
        {HandleSetupKind::MemoToError, "old text", "", "Memo1\nERR"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(NameOf(c.setup)) + " " + c.before.value_or("(no file)"));
        fs::remove(Path("tt."));
        if (c.before) {
            Write("tt.", *c.before);
        }
        // A new form starts with the memo text "Memo1", so whatever follows it came from this run.
        TForm1 form(Options(c.setup));
        // The child writes different texts to output and error in the same run, so a stream sent
        // to the wrong place shows in the file or the memo. Exit code 7 must come back unchanged
        // in every set-up.
        EXPECT_EQ(form.RunCommand(Probe() + " --out OUT --err ERR --exit 7"), 7u);
        EXPECT_EQ(CaptureFile(), c.after);
        EXPECT_EQ(form.Memo1->toPlainText().toStdString(), c.memo);
        ExpectCaptureFileReleased();
    }
    EXPECT_TRUE(reports_.empty());
}

TEST_F(RunCommandTest, StandardHandlesASetUpDoesNotNameStayOurs) {
    // None of these three redirects a stream, so the child must report the same ids for its
    // standard handles as this process has.
    for (const HandleSetupKind setup :
         {HandleSetupKind::NoRedirect, HandleSetupKind::FlagOnly, HandleSetupKind::FileUnused}) {
        fs::remove(Path("report"));
        TForm1 form(Options(setup));
        ASSERT_EQ(form.RunCommand(Probe() + " --report " + Path("report").string() + " --ids"), 0u);
        EXPECT_EQ(Slurp(Path("report")), StandardIds() + "\n") << NameOf(setup);
    }
    // Output to the file, error still ours.
    TForm1 form(Options(HandleSetupKind::FileToOutput));
    ASSERT_EQ(form.RunCommand(Probe() + " --ids"), 0u);
    // A file is identified by device and inode, so equal ids mean that the child's output is the
    // capture file itself and not a copy of its text.
    struct stat file {};
    ASSERT_EQ(::stat("tt.", &file), 0);
    const std::string ours = StandardIds();
    const std::string fileId = std::to_string(file.st_dev) + ":" + std::to_string(file.st_ino);
    // The ids are separated by blanks, and the search starts at index 5 to pass the text in front
    // of them. The first blank found ends the input's id and the second ends the output's.
    // Replacing what lies between with the file's id gives the expected line, with input and error
    // still ours.
    const auto first = ours.find(' ', 5);
    const auto second = ours.find(' ', first + 1);
    EXPECT_EQ(CaptureFile(), ours.substr(0, first) + " " + fileId + ours.substr(second) + "\n");
}

TEST_F(RunCommandTest, TheCommandLinesOfTheBuildsFailToStartHereExceptDir) {
    Write("hello.txt", "hi");
    struct Case {
        HandleSetupKind setup;
        std::string command;
        win32::DWORD result;
    };
    // The order of the rows counts: the check after the loop reads the capture file left by the
    // last one, so "dir" with FileToOutput must stay at the end.
    const Case cases[] = {
        {HandleSetupKind::NoRedirect, "je.exe", STILL_ACTIVE},
        {HandleSetupKind::NoRedirect, R"(d:\jdk13\bin\javac.exe -verbose HelloWorldApp.java)",
         STILL_ACTIVE},
        {HandleSetupKind::NoRedirect, R"(d:\jdk13\bin\javac.exe)", STILL_ACTIVE},
        {HandleSetupKind::FlagOnly, R"(d:\jdk13\bin\javac.exe -verbose HelloWorldApp.java)",
         STILL_ACTIVE},
        {HandleSetupKind::FileUnused, "command.com /c dir", STILL_ACTIVE},
        {HandleSetupKind::FileUnused, "command /c dir", STILL_ACTIVE},
        {HandleSetupKind::FileToOutput, "command.com dir", STILL_ACTIVE},
        {HandleSetupKind::FileToOutput, "command dir", STILL_ACTIVE},
        {HandleSetupKind::ExistingFileToOutput, R"(d:\jdk13\bin\javac.exe)", STILL_ACTIVE},
        {HandleSetupKind::FileToError, R"(d:\jdk13\bin\javac.exe)", STILL_ACTIVE},
        {HandleSetupKind::MemoToOutput, R"(d:\jdk13\bin\javac.exe)", STILL_ACTIVE},
        {HandleSetupKind::MemoToError, R"(d:\jdk13\bin\javac.exe)", STILL_ACTIVE},
        {HandleSetupKind::FileToOutput, "no-such-program-anywhere", STILL_ACTIVE},
        {HandleSetupKind::FileUnused, "dir", 0},
        {HandleSetupKind::FileToOutput, "dir", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(NameOf(c.setup)) + " " + c.command);
        fs::remove(Path("tt."));
        // A set-up that opens the capture file needs one to be there, or RunCommand would throw
        // before it tried the command. The text "kept" must then survive a command that does not
        // start.
        const bool opens = TraitsOf(c.setup).CaptureFile == CaptureFileMode::Opened;
        if (opens) {
            Write("tt.", "kept");
        }
        TForm1 form(Options(c.setup));
        EXPECT_EQ(form.RunCommand(c.command), c.result);
        EXPECT_EQ(form.Memo1->toPlainText(), "Memo1");
        const CaptureFileMode capture = TraitsOf(c.setup).CaptureFile;
        // The capture file exists even when no child started, because it is created or opened
        // before the launch.
        EXPECT_EQ(fs::exists(Path("tt.")), capture != CaptureFileMode::None);
        if (opens) {
            EXPECT_EQ(CaptureFile(), "kept");
        }
        ExpectCaptureFileReleased();
    }
    // The folder's listing, the capture file itself among it.
    EXPECT_EQ(CaptureFile(), "hello.txt  tt.\n");
}

TEST_F(RunCommandTest, ASecondRunEmptiesTheCaptureFileAgain) {
    // One form runs twice here. The second text is shorter than the first, so bytes left from the
    // first run would show behind "second".
    TForm1 toOutput(Options(HandleSetupKind::FileToOutput));
    ASSERT_EQ(toOutput.RunCommand(Probe() + " --out first-and-longer"), 0u);
    ASSERT_EQ(CaptureFile(), "first-and-longer");
    ASSERT_EQ(toOutput.RunCommand(Probe() + " --out second"), 0u);
    EXPECT_EQ(CaptureFile(), "second");
    // In these set-ups the child's output does not go to the capture file, so the file must end up
    // empty: "left over" was cleared and nothing was written in its place.
    for (const HandleSetupKind setup : {HandleSetupKind::FileUnused, HandleSetupKind::FileToError,
                                        HandleSetupKind::MemoToError}) {
        Write("tt.", "left over");
        TForm1 form(Options(setup));
        ASSERT_EQ(form.RunCommand(Probe() + " --out x"), 0u);
        EXPECT_EQ(CaptureFile(), "") << NameOf(setup);
    }
}

TEST_F(RunCommandTest, ACaptureFileThatCannotBeHeldIsReportedAndNoChildStarts) {
    enum class InTheWay { Nothing, Folder, LinkToAFile };
    struct Case {
        HandleSetupKind setup;
        InTheWay inTheWay;
        std::string message;
    };
    const Case cases[] = {
        {HandleSetupKind::FileUnused, InTheWay::Folder, "Cannot create file tt."},
        {HandleSetupKind::FileToOutput, InTheWay::Folder, "Cannot create file tt."},
        {HandleSetupKind::FileToError, InTheWay::Folder, "Cannot create file tt."},
        {HandleSetupKind::MemoToError, InTheWay::Folder, "Cannot create file tt."},
        {HandleSetupKind::ExistingFileToOutput, InTheWay::Folder, "Cannot open file tt."},
        {HandleSetupKind::ExistingFileToOutput, InTheWay::Nothing, "Cannot open file tt."},
        // A link is never followed: the file it names is neither emptied nor written.
        {HandleSetupKind::FileUnused, InTheWay::LinkToAFile, "Cannot create file tt."},
        {HandleSetupKind::FileToOutput, InTheWay::LinkToAFile, "Cannot create file tt."},
        {HandleSetupKind::ExistingFileToOutput, InTheWay::LinkToAFile, "Cannot open file tt."},
    };
    fs::create_directory(Path("elsewhere"));
    for (const auto& c : cases) {
        SCOPED_TRACE(NameOf(c.setup));
        reports_.clear();
        // The previous row may have left a folder, a link or a file under this name. remove_all
        // copes with each of them and removes a link without touching the file it names.
        fs::remove_all(Path("tt."));
        fs::remove(Path("marker"));
        Write("elsewhere/victim.txt", "precious");
        if (c.inTheWay == InTheWay::Folder) {
            fs::create_directory(Path("tt."));
        } else if (c.inTheWay == InTheWay::LinkToAFile) {
            // A relative link target is resolved from the link's own folder, so this reaches the
            // victim.txt written above.
            fs::create_symlink("elsewhere/victim.txt", Path("tt."));
        }
        TForm1 form(Options(c.setup, Probe() + " --create marker"));
        // Called directly, RunCommand throws to its caller and reports nothing. The click then
        // meets the same obstacle but catches the exception, so exactly one report is expected.
        EXPECT_THROW(form.RunCommand(form.Options().CommandLine), EStreamError);
        form.Button1Click();
        ASSERT_EQ(reports_.size(), 1u);
        EXPECT_EQ(reports_[0].first, "cmdprobe");
        EXPECT_EQ(reports_[0].second, c.message);
        EXPECT_FALSE(fs::exists(Path("marker"))) << "no child was started";
        EXPECT_EQ(Slurp(Path("elsewhere/victim.txt")), "precious");

        // The window goes on: once the way is clear, a click runs the command.
        fs::remove_all(Path("tt."));
        // This set-up opens the file and does not create it, so clearing the way also means
        // supplying an empty file.
        if (c.setup == HandleSetupKind::ExistingFileToOutput) {
            Write("tt.", "");
        }
        form.Button1Click();
        // Still the one report from the failed click: the successful click adds none.
        EXPECT_EQ(reports_.size(), 1u);
        EXPECT_TRUE(fs::exists(Path("marker")));
    }
}

TEST_F(RunCommandTest, AMouseClickOnTheButtonRunsTheBuildsCommand) {
    TForm1 form(Options(HandleSetupKind::FileToOutput, Probe() + " --out clicked"));
    form.show();
    // The simulated click needs a window that is on screen, so the test waits for that first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QTest::mouseClick(form.Button1, Qt::LeftButton);
    // The click returns after RunCommand has waited for the child, so the file can be read at
    // once.
    EXPECT_EQ(CaptureFile(), "clicked");

    fs::remove(Path("tt."));
    fs::create_directory(Path("tt."));
    QTest::mouseClick(form.Button1, Qt::LeftButton);
    ASSERT_EQ(reports_.size(), 1u);
    EXPECT_EQ(reports_[0].second, "Cannot create file tt.");
    // The failure must not close the window or leave it disabled.
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(form.isEnabled());
}

TEST_F(RunCommandTest, WhileAChildRunsTheCaptureFileIsRefusedToASecondHolder) {
    struct Case {
        HandleSetupKind setup;
        std::string holder;
        std::string message;
    };
    // The child tries to take tt. while the form still holds it, either by creating it or by
    // opening it, and the message must name the attempt that failed. A refused child exits with 3.
    const Case cases[] = {
        {HandleSetupKind::FileUnused, "--create", "Cannot create file tt."},
        {HandleSetupKind::FileToOutput, "--create", "Cannot create file tt."},
        {HandleSetupKind::ExistingFileToOutput, "--open", "Cannot open file tt."},
        {HandleSetupKind::FileToError, "--create", "Cannot create file tt."},
        {HandleSetupKind::MemoToError, "--open", "Cannot open file tt."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(NameOf(c.setup));
        // The file must exist beforehand for the set-up that opens it; the others empty it anyway.
        Write("tt.", "");
        TForm1 form(Options(c.setup));
        form.Memo1->clear();
        // The child is the second holder, as another instance of the program would be; it
        // says why it was refused on its output.
        const std::string line = Probe() + " " + c.holder + " tt.";
        EXPECT_EQ(form.RunCommand(line), 3u);
        const std::string said = c.message + "\n";
        // In these two set-ups the child's output is the capture file, so the refusal ends up in
        // the very file that was refused. In the others the message goes elsewhere, and the exit
        // code is the evidence.
        if (c.setup == HandleSetupKind::FileToOutput ||
            c.setup == HandleSetupKind::ExistingFileToOutput) {
            EXPECT_EQ(CaptureFile(), said) << "refused, the file was not emptied";
        }
    }
    TForm1 memo(Options(HandleSetupKind::MemoToOutput));
    Write("tt.", "");
    EXPECT_EQ(memo.RunCommand(Probe() + " --create tt."), 0u) << "nothing held in this set-up";
}

TEST_F(RunCommandTest, NoDescriptorOfOursReachesTheChild) {
    // A descriptor without close-on-exec is normally inherited by a started program, so the launch
    // itself has to keep it from the child.
    const int loose = ::open(Path("loose").c_str(), O_RDWR | O_CREAT, 0644);  // no close-on-exec
    ASSERT_GE(loose, 0);
    for (const HandleSetupKind setup : kAllSetups) {
        SCOPED_TRACE(NameOf(setup));
        fs::remove(Path("report"));
        Write("tt.", "");
        TForm1 form(Options(setup));
        ASSERT_EQ(form.RunCommand(Probe() + " --report " + Path("report").string() + " --fds"), 0u);
        // The child must see its three standard descriptors and nothing else: not the loose file,
        // nor a handle the set-up opened for the capture file or the memo.
        EXPECT_EQ(Slurp(Path("report")), "fds: 0 1 2\n");
    }
    ::close(loose);
}

TEST_F(RunCommandTest, ALeadingBlankAndAChattyChildAreFine) {
    TForm1 file(Options(HandleSetupKind::FileToOutput));
    // Blanks and tabs before the quoted program path are skipped, so the program is still found.
    EXPECT_EQ(file.RunCommand("  \t" + Probe() + " --out X --exit 4"), 4u);
    EXPECT_EQ(CaptureFile(), "X");

    // Far more than a pipe holds: the window's wait drains it.
    TForm1 memo(Options(HandleSetupKind::MemoToOutput));
    EXPECT_EQ(memo.RunCommand(Probe() + " --out-lines 4000"), 0u);
    const QString text = memo.Memo1->toPlainText();
    // "Memo1" and its line break make 6 characters, and 4000 lines of 80 make 320,000, so 320,006
    // are expected. A smaller number would mean that output was lost on the way to the memo.
    EXPECT_EQ(text.size(), 6 + 4000 * 80);
    EXPECT_TRUE(text.startsWith("Memo1\nxxx"));
}

// A child ended by signal 15 gives 128 + 15 = 143. An exit code keeps its low 8 bits, so 259
// arrives as 259 - 256 = 3 and cannot be mistaken for STILL_ACTIVE.
TEST_F(RunCommandTest, TheExitCodeOfASignalledChildAndOf259) {
    TForm1 form(Options(HandleSetupKind::NoRedirect));
    EXPECT_EQ(form.RunCommand(Probe() + " --signal 15"), 143u);
    // 259 means "did not run" too: exit codes are 8 bits here, so a child cannot say 259.
    EXPECT_EQ(form.RunCommand(Probe() + " --exit 259"), 3u);
}
