/*
 * Checks the built programs against a table of expected rows, from the outside. RunBuild starts a
 * row's test double with one flag and sends its output and error into files in the test's folder;
 * Report and ErrorReports then read those files back. One test compares the set of program files,
 * one searches the shipped programs for the flags, one compares each build's report, and one
 * clicks each button and looks at what is left in the folder. The files are shared by successive
 * runs, so results have to be read before the next run.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <map>
#include <set>
#include <sstream>

#include "CommandFolderTest.h"
#include "ExpectedNames.h"
#include "cmdprobe/BuildReport.h"
#include "platform/datetime/FormatSettings.h"
#include "platform/launch/ProcessLaunch.h"

using namespace cmdprobe_test;
using namespace win32;

namespace {

// A raw string, so the backslashes are part of the command as they stand.
const char* const kJavac = R"(d:\jdk13\bin\javac.exe -verbose HelloWorldApp.java)";

// The builds as they were ordered, written down apart from the build's own table.
struct ExpectedBuild {
    // Also the ending of the program's file name.
    std::string row;
    std::string command;
    // Spelled as NameOf gives it.
    std::string setup;  // "not used" with ExecAndWait
    bool withMemo;
    bool startupWork;
    std::string units;
};

// Some rows differ in little or nothing but their name: 14a and 14b expect the same, while 17a and
// 17b differ only in their units.
const ExpectedBuild kBuilds[] = {
    {"01", "je.exe", "NoRedirect", false, true, "Common"},
    {"02", kJavac, "NoRedirect", false, true, "Common"},
    {"03", R"(d:\jdk13\bin\javac.exe)", "NoRedirect", false, true, "Common"},
    {"04", kJavac, "FlagOnly", false, true, "Common"},
    {"05", "command.com /c dir", "FileUnused", true, true, "Common"},
    {"06", "command /c dir", "FileUnused", true, true, "Common"},
    {"07", "dir", "FileUnused", true, true, "Common"},
    {"08", kJavac, "FileUnused", true, true, "Common"},
    {"09", "command.com dir", "FileToOutput", true, true, "Common"},
    {"10", "command.com /c dir", "FileToOutput", true, true, "Common"},
    {"11", "command dir", "FileToOutput", true, true, "Common"},
    {"12", "command /c dir", "FileToOutput", true, true, "Common"},
    {"13", "dir", "FileToOutput", true, true, "Common"},
    {"14a", kJavac, "FileToOutput", true, true, "Common"},
    {"14b", kJavac, "FileToOutput", true, true, "Common"},
    {"15", kJavac, "ExistingFileToOutput", true, true, "Common"},
    {"16a", kJavac, "FileToError", true, true, "Common"},
    {"16b", kJavac, "FileToError", true, true, "Common"},
    {"17a", kJavac, "FileToError", true, false, "Common"},
    {"17b", kJavac, "FileToError", true, false, "Common CompilerU"},
    {"18", kJavac, "MemoToOutput", true, true, "Common"},
    {"19", kJavac, "MemoToError", true, true, "Common"},
    {"20", "je.exe", "not used", false, true, "Common"},
};

// Uses the same single-space separator as HexList, so the two texts can be compared directly.
std::string Joined(const char* const* names, std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
        text += (i == 0 ? "" : " ") + std::string(names[i]);
    }
    return text;
}

// The settings a build reports once started: the system's, with the start-up's six on top.
std::map<std::string, std::string> ExpectedSettings(bool startupWork) {
    // Read here in the test's own process, as the base the child's report is held against; this
    // works as long as both see the same system settings.
    const TFormatSettings system = ReadFormatSettings("");
    std::map<std::string, std::string> settings = {
        {"DateSeparator", std::string(1, system.DateSeparator)},
        {"ShortDateFormat", system.ShortDateFormat},
        {"TimeSeparator", std::string(1, system.TimeSeparator)},
        {"LongTimeFormat", system.LongTimeFormat},
        {"ShortDayNames", HexList(system.ShortDayNames)},
        {"LongDayNames", HexList(system.LongDayNames)},
        {"ShortMonthNames", HexList(system.ShortMonthNames)},
        {"LongMonthNames", HexList(system.LongMonthNames)},
    };
    // The two keys not replaced here, LongDayNames and ShortMonthNames, must still show the
    // system's names, which proves that the start-up work leaves them alone.
    if (startupWork) {
        settings["DateSeparator"] = "-";
        settings["ShortDateFormat"] = "dd-MM-yyyy";
        settings["TimeSeparator"] = ":";
        settings["LongTimeFormat"] = "hh:mm:ss";
        settings["ShortDayNames"] = Joined(kShortDayNamesHex, 7);
        settings["LongMonthNames"] = Joined(kLongMonthNamesHex, 12);
    }
    return settings;
}

// The shipped program, which the tests read but do not run.
std::string Executable(const std::string& row) {
    return std::string(CMDPROBE_BIN_DIR) + "/cmdprobe-" + row;
}

// The build of the same sources that offers the tests their flags (cmdprobe/TestHooks.h).
std::string Testable(const std::string& row) {
    return std::string(CMDPROBE_TESTABLE_DIR) + "/cmdprobe_testable-" + row;
}

}  // namespace

// Runs test builds and reads back what they wrote. Each run empties and refills the files stdout
// and stderr, so Report and ErrorReports speak of the latest run only.
class BuildTableTest : public CommandFolderTest {
  protected:
    // Runs the test build of one row with a test flag, its output and error into files; its
    // exit code.
    std::optional<DWORD> RunBuild(const std::string& row, const std::string& flag) {
        // O_TRUNC drops the previous build's text, which could otherwise pass for this one's.
        // O_CLOEXEC keeps this descriptor out of the child, which gets the file as its standard
        // output instead.
        const int out =
            ::open(Path("stdout").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        const int err =
            ::open(Path("stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        STARTUPINFOA si;
        // Fills in our own handles first; the two fields set below replace output and error, and
        // input stays ours.
        GetStartupInfoA(&si);
        si.dwFlags |= STARTF_USESTDHANDLES;
        si.hStdOutput = HANDLE::FromDescriptor(out);
        si.hStdError = HANDLE::FromDescriptor(err);
        // Quoted, so that a folder with a space in its path does not split the program's name.
        const std::string line = "\"" + Testable(row) + "\" " + flag;
        PROCESS_INFORMATION pi;
        // Stays empty when the build cannot be started, so a comparison with 0u fails instead of
        // passing on a made-up code.
        std::optional<DWORD> code;
        // No directory is given, so the build runs in ours, and "tt." is looked for there.
        if (CreateProcessA(nullptr, line.c_str(), nullptr, nullptr, false, 0, nullptr, nullptr, &si,
                           &pi)) {
            DWORD exitCode = STILL_ACTIVE;
            WaitForSingleObject(pi.hProcess, INFINITE);
            GetExitCodeProcess(pi.hProcess, &exitCode);
            CloseHandle(pi.hThread);
            CloseHandle(pi.hProcess);
            code = exitCode;
        }
        ::close(out);
        ::close(err);
        return code;
    }

    // The error reports a build wrote (Qt may write its own notes there as well).
    std::string ErrorReports() const {
        std::string reports;
        std::istringstream lines(Slurp(Path("stderr")).value_or(""));
        for (std::string line; std::getline(lines, line);) {
            // Reports begin with the application's title, as in "cmdprobe: Cannot open file tt.";
            // lines that begin otherwise are dropped.
            if (line.rfind("cmdprobe: ", 0) == 0) {
                reports += line + "\n";
            }
        }
        return reports;
    }

    // The latest run's output as keys and values; lines without an equals sign are passed over,
    // and a file that cannot be read gives an empty map.
    std::map<std::string, std::string> Report() const {
        std::map<std::string, std::string> values;
        std::istringstream lines(Slurp(Path("stdout")).value_or(""));
        for (std::string line; std::getline(lines, line);) {
            // Splits at the first equals sign, so a value may hold more of them.
            const auto equals = line.find('=');
            if (equals != std::string::npos) {
                values[line.substr(0, equals)] = line.substr(equals + 1);
            }
        }
        return values;
    }
};

TEST_F(BuildTableTest, ThereAreTheTwentyThreeBuildsAndNoOther) {
    // Sets, because a directory is listed in no fixed order.
    std::set<std::string> expected;
    for (const auto& build : kBuilds) {
        expected.insert("cmdprobe-" + build.row);
    }
    std::set<std::string> built;
    for (const auto& entry : fs::directory_iterator(CMDPROBE_BIN_DIR)) {
        const std::string name = entry.path().filename().string();
        // The hyphen keeps out the test doubles, whose names go on with an underscore:
        // cmdprobe_testable-01 does not match.
        if (name.rfind("cmdprobe-", 0) == 0) {
            built.insert(name);
        }
    }
    // A row entered twice in the table would collapse in the set and show up here as a smaller
    // count.
    EXPECT_EQ(expected.size(), 23u);
    EXPECT_EQ(built, expected);
}

// The programs users run take no arguments: the tests' flags are not even in them.
TEST_F(BuildTableTest, TheShippedBuildsCarryNoTestFlags) {
    for (const auto& build : kBuilds) {
        SCOPED_TRACE("cmdprobe-" + build.row);
        // The whole program file as bytes: a flag compiled in as a string literal would be found
        // in it.
        const std::optional<std::string> program = Slurp(Executable(build.row));
        ASSERT_TRUE(program.has_value());
        EXPECT_EQ(program->find("--build-report"), std::string::npos);
        EXPECT_EQ(program->find("--click-once"), std::string::npos);
    }
}

TEST_F(BuildTableTest, EachBuildHasTheOptionsOfItsRow) {
    for (const auto& build : kBuilds) {
        SCOPED_TRACE("cmdprobe-" + build.row);
        // Ends the whole test at the first build that does not run, since its report would mean
        // nothing.
        ASSERT_EQ(RunBuild(build.row, "--build-report"), 0u) << Slurp(Path("stderr")).value_or("");
        // Not const, because looking up a missing key adds it with an empty value, which then
        // fails the comparison.
        std::map<std::string, std::string> report = Report();
        EXPECT_EQ(report["row"], build.row);
        EXPECT_EQ(report["command"], build.command);
        EXPECT_EQ(report["launcher"], build.row == "20" ? "ExecAndWait" : "RunCommand");
        EXPECT_EQ(report["setup"], build.setup);
        EXPECT_EQ(report["window"], build.withMemo ? "with memo" : "button only");
        // Left, top, width and height; the button sits elsewhere when a memo shares the window.
        EXPECT_EQ(report["button"], build.withMemo ? "24,48,75,25" : "48,64,75,25");
        EXPECT_EQ(report["units"], build.units);
        for (const auto& [key, value] : ExpectedSettings(build.startupWork)) {
            EXPECT_EQ(report[key], value) << key;
        }
    }
}

TEST_F(BuildTableTest, AClickInEachBuildDoesWhatItsRowSays) {
    for (const auto& build : kBuilds) {
        SCOPED_TRACE("cmdprobe-" + build.row);
        // Clears what the previous row left, so that a capture file found after the click was made
        // by this build. Removing a file that is not there is no error.
        fs::remove(Path("tt."));
        // Gives the "dir" builds a known file to list.
        Write("listed.txt", "");
        // The exit code is 0 whatever became of the command, because the click discards its
        // result; the checks below look at the files instead.
        ASSERT_EQ(RunBuild(build.row, "--click-once"), 0u);
        const std::string& setup = build.setup;
        const std::string errors = ErrorReports();
        // This set-up opens the capture file and does not create it. With "tt." just removed, the
        // click must report the error and leave no file behind.
        if (setup == "ExistingFileToOutput") {
            EXPECT_EQ(errors, "cmdprobe: Cannot open file tt.\n");
            EXPECT_FALSE(fs::exists(Path("tt.")));
            continue;
        }
        EXPECT_EQ(errors, "");
        // The set-ups whose traits say Created, including the two that give the file to no child.
        const bool creates = setup == "FileUnused" || setup == "FileToOutput" ||
                             setup == "FileToError" || setup == "MemoToError";
        // Checked both ways: the other set-ups must not leave a capture file.
        ASSERT_EQ(fs::exists(Path("tt.")), creates);
        // Rows 07 and 13. The listing names stdout and stderr, which RunBuild made, and "tt.",
        // because the capture file is created before the child starts.
        if (build.command == "dir") {
            // The listing goes to the capture file where the set-up says so, else to the
            // program's own output.
            const std::string listing = "listed.txt  stderr  stdout  tt.\n";
            // Row 13 finds the listing in the capture file; row 07 creates that file without
            // handing it over, so its listing arrives in stdout.
            EXPECT_EQ(setup == "FileToOutput" ? CaptureFile() : Slurp(Path("stdout")), listing);
        } else if (creates) {
            EXPECT_EQ(CaptureFile(), "") << "the command did not start";
        }
    }
    // An existing capture file lets the build of row 15 start its command.
    Write("tt.", "kept");
    // Runs row 15 again, now with the file it needs.
    ASSERT_EQ(RunBuild("15", "--click-once"), 0u);
    EXPECT_EQ(ErrorReports(), "");
    // Opening must not empty the file: the text written above is still there, and nothing has been
    // written over it.
    EXPECT_EQ(CaptureFile(), "kept");
}
