/*
 * Starts real child processes and checks their exit codes, standard handles, open descriptors,
 * directory, session and signals. The child is a probe that does what its arguments say and
 * appends what it finds to a report file, which the test reads after the child has ended. Run does
 * a whole launch: start, wait, read the code, close both handles. Tests that must act while the
 * child runs, or that look at the handles themselves, make these calls one by one. Where PATH or
 * signal settings are changed, they are put back before the results are checked.
 */
#include "platform/launch/ProcessLaunch.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "platform/launch/ChildProcess.h"
#include "testsupport/StandardIds.h"
#include "testsupport/TempFolderTest.h"

namespace fs = std::filesystem;
using namespace win32;

namespace {

// Remembers every piece of text a child sends it, and whether the child had ended then.
class RecordingSink : public OutputSink {
  public:
    // One entry for each call, so a test can tell one delivery from several.
    void Append(std::string_view text) override { texts.emplace_back(text); }
    std::vector<std::string> texts;
};

// The quotes keep a blank in the path from ending the program token.
std::string Probe() {
    return std::string("\"") + LAUNCH_PROBE_PATH + "\"";
}

// True when this process has no child left, ended or running. Looks without reaping.
bool NoChildLeft() {
    siginfo_t info{};
    errno = 0;
    // With WNOHANG a child that still runs gives 0, and so does one that has ended, which WNOWAIT
    // leaves in place. Only -1 with ECHILD means that there is none.
    return ::waitid(P_ALL, 0, &info, WEXITED | WNOHANG | WNOWAIT) == -1 && errno == ECHILD;
}

// A descriptor of a file, closed when the test is done with it.
class FileDescriptor {
  public:
    FileDescriptor(const fs::path& path, int flags) : fd_(::open(path.c_str(), flags, 0644)) {}
    ~FileDescriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    int Fd() const { return fd_; }
    // The handle only names the descriptor, so this object has to live until CreateProcessA has
    // made its copies.
    HANDLE Handle() const { return HANDLE::FromDescriptor(fd_); }

  private:
    int fd_;
};

}  // namespace

// The tests need dir_ as their current directory: they make files through Path and then name them
// relatively, as in "./plain" or "sub".
class LaunchTest : public TempFolderTest {
  protected:
    void SetUp() override { EnterFolder(); }

    // Starts the command, waits for it and returns its exit code; nullopt when it does not
    // start.
    static std::optional<DWORD> Run(const std::string& commandLine,
                                    const STARTUPINFOA* startupInfo = nullptr,
                                    bool inheritHandles = false,
                                    DWORD creationFlags = NORMAL_PRIORITY_CLASS,
                                    const char* currentDirectory = nullptr) {
        PROCESS_INFORMATION pi;
        if (!CreateProcessA(nullptr, commandLine.c_str(), nullptr, nullptr, inheritHandles,
                            creationFlags, nullptr, currentDirectory, startupInfo, &pi)) {
            return std::nullopt;
        }
        // No ended child gives this value, since exit codes stop at 255, so a code that was not
        // filled in cannot pass for a real one.
        DWORD code = STILL_ACTIVE;
        // These are EXPECTs because a fatal assertion cannot be used in a function that returns a
        // value.
        EXPECT_EQ(WaitForSingleObject(pi.hProcess, INFINITE), WAIT_OBJECT_0);
        EXPECT_TRUE(GetExitCodeProcess(pi.hProcess, &code));
        // Both handles must go: the child's record lives until the last of them is closed.
        EXPECT_TRUE(CloseHandle(pi.hThread));
        EXPECT_TRUE(CloseHandle(pi.hProcess));
        return code;
    }

    // Start-up information whose three standard handles are the given ones.
    static STARTUPINFOA WithHandles(HANDLE in, HANDLE out, HANDLE err) {
        STARTUPINFOA si;
        // Filled in first, so that only the flag and the three handles differ from our own
        // start-up information.
        GetStartupInfoA(&si);
        si.dwFlags |= STARTF_USESTDHANDLES;
        si.hStdInput = in;
        si.hStdOutput = out;
        si.hStdError = err;
        return si;
    }

    fs::path Path(const std::string& name) const { return dir_ / name; }
    std::string Report() const { return Slurp(Path("report")); }
    // Begins with a blank, so it can follow Probe() directly. The probe appends to the file: a
    // test with several runs either expects all their lines or removes the report in between.
    std::string ReportTo() const { return " --report " + Path("report").string(); }
};

TEST(StartupInfo, IsOursWithoutFlagsAndWithOurStandardDescriptors) {
    STARTUPINFOA si;
    // Set to something else first, so that the zero below must come from the call.
    si.dwFlags = 0xFFFF;
    GetStartupInfoA(&si);
    EXPECT_EQ(si.dwFlags, 0u);
    EXPECT_EQ(si.hStdInput, HANDLE::FromDescriptor(0));
    EXPECT_EQ(si.hStdOutput, HANDLE::FromDescriptor(1));
    EXPECT_EQ(si.hStdError, HANDLE::FromDescriptor(2));
}

TEST_F(LaunchTest, TheExitCodeComesBackAndASignalReadsAs128Plus) {
    struct Case {
        std::string arguments;
        DWORD code;
    };
    // An exit status keeps only its low 8 bits: 259 becomes 259 - 256 = 3, so a child cannot end
    // with the value of STILL_ACTIVE. A child ended by a signal reads as 128 plus its number: 128
    // + 15 = 143 and 128 + 9 = 137.
    const Case cases[] = {
        {"--exit 0", 0},   {"--exit 7", 7},      {"--exit 255", 255},
        {"--exit 259", 3}, {"--signal 15", 143}, {"--signal 9", 137},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Run(Probe() + " " + c.arguments), c.code) << c.arguments;
    }
    EXPECT_TRUE(NoChildLeft());
}

TEST_F(LaunchTest, AChildThatCannotStartIsAFailedCreationWithNoChildLeft) {
    std::ofstream(Path("script")) << "echo hello\n";
    // Made executable, so that the start fails on the file's format and not on its permissions.
    fs::permissions(Path("script"), fs::perms::owner_all);
    std::ofstream(Path("plain")) << "data\n";
    fs::create_directories(Path("folder"));
    // The javac line holds backslashes but no slash, so its program counts as a bare name and is
    // looked up on PATH. The last two lines have no first token at all.
    const std::string cases[] = {
        "no-such-program-anywhere --exit 0",
        "je.exe",
        R"(d:\jdk13\bin\javac.exe -verbose HelloWorldApp.java)",
        "/no/such/folder/prog",
        "./plain",   // not executable
        "./script",  // no program format, and no shell to read it
        "./folder",
        "",
        "   ",
    };
    for (const auto& line : cases) {
        PROCESS_INFORMATION pi;
        // The id and errno are preset so that the checks below show a failed call clearing the one
        // and setting the other.
        pi.dwProcessId = 42;
        errno = 0;
        EXPECT_FALSE(CreateProcessA(nullptr, line.c_str(), nullptr, nullptr, false,
                                    NORMAL_PRIORITY_CLASS, nullptr, nullptr, nullptr, &pi))
            << line;
        EXPECT_NE(errno, 0) << line;
        EXPECT_EQ(pi.hProcess.Kind(), HANDLE::HandleKind::None);
        EXPECT_EQ(pi.dwProcessId, 0u);
        EXPECT_TRUE(NoChildLeft()) << line;
    }
}

TEST_F(LaunchTest, AProgramIsFoundOnThePathButNeverInTheCurrentDirectory) {
    fs::copy_file(LAUNCH_PROBE_PATH, Path("localprobe"));
    // The test puts "." and an empty entry in front of the old PATH. Both stand for the current
    // directory, where localprobe lies, and yet the bare name must not be found. The old entries
    // stay behind them, so that sh can still be.
    const std::string saved = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", (".::" + saved).c_str(), 1);
    const auto bare = Run("localprobe --exit 5");
    const auto dotted = Run("./localprobe --exit 5");
    const auto searched = Run("sh -c \"exit 6\"");
    ::setenv("PATH", saved.c_str(), 1);
    EXPECT_EQ(bare, std::nullopt);
    EXPECT_EQ(dotted, 5u);
    EXPECT_EQ(searched, 6u);
}

TEST_F(LaunchTest, TheChildGetsTheArgumentsAsSplit) {
    const std::string line =
        Probe() + ReportTo() + R"( --args plain "with blank" a\\\"b "" x\y "a""b" end\\)";
    ASSERT_EQ(Run("  " + line), 0u);
    EXPECT_EQ(Report(), std::string("[") + LAUNCH_PROBE_PATH + "]\n" +
                            "[plain]\n[with blank]\n[a\\\"b]\n[]\n[x\\y]\n[a\"b]\n[end\\\\]\n");
}

TEST_F(LaunchTest, AnApplicationNameIsRunAsItStandsWithTheLineAsArguments) {
    PROCESS_INFORMATION pi;
    // No program is called shown-name: the first token is not searched for, but the child still
    // sees it as argv[0].
    const std::string line = "shown-name" + ReportTo() + " --args x";
    ASSERT_TRUE(CreateProcessA(LAUNCH_PROBE_PATH, line.c_str(), nullptr, nullptr, false, 0, nullptr,
                               nullptr, nullptr, &pi));
    EXPECT_EQ(WaitForSingleObject(pi.hProcess, INFINITE), WAIT_OBJECT_0);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    EXPECT_EQ(Report(), "[shown-name]\n[x]\n");
}

TEST_F(LaunchTest, StandardHandlesGoWhereTheFieldsSay) {
    // Close-on-exec is set on our descriptors, yet the child must get working copies of them.
    FileDescriptor out(Path("out"), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC);
    FileDescriptor err(Path("err"), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC);
    const std::string writes = Probe() + " --out O --err E";

    STARTUPINFOA si = WithHandles(HANDLE(), out.Handle(), err.Handle());
    ASSERT_EQ(Run(writes, &si), 0u);
    EXPECT_EQ(Slurp(Path("out")), "O");
    EXPECT_EQ(Slurp(Path("err")), "E");

    // Each field names the other's descriptor: neither is overwritten on the way.
    ::ftruncate(out.Fd(), 0);
    ::ftruncate(err.Fd(), 0);
    ::lseek(out.Fd(), 0, SEEK_SET);
    ::lseek(err.Fd(), 0, SEEK_SET);
    // The child's copies share our file offsets, which the first run moved to 1. Without the
    // rewind the new text would start at offset 1, behind a null byte.
    si = WithHandles(HANDLE(), err.Handle(), out.Handle());
    ASSERT_EQ(Run(writes, &si), 0u);
    EXPECT_EQ(Slurp(Path("out")), "E");
    EXPECT_EQ(Slurp(Path("err")), "O");

    // A closed descriptor or a handle naming nothing gives the child an empty one.
    si = WithHandles(HANDLE::FromDescriptor(1000), HANDLE(), HANDLE::FromDescriptor(1001));
    EXPECT_EQ(Run(Probe() + " --out lost --err lost", &si), 0u);
}

TEST_F(LaunchTest, WithoutTheFlagOrWithOurOwnHandlesTheChildHasOurStandardDescriptors) {
    STARTUPINFOA ours;
    GetStartupInfoA(&ours);
    // Here 0, 1 and 2 are each redirected to themselves, which must leave the child with the same
    // open files as no redirection at all.
    STARTUPINFOA flagOnly = ours;
    flagOnly.dwFlags |= STARTF_USESTDHANDLES;
    for (const STARTUPINFOA* si :
         std::initializer_list<const STARTUPINFOA*>{nullptr, &ours, &flagOnly}) {
        // The report is appended to, so the lines of the run before have to go.
        fs::remove(Path("report"));
        ASSERT_EQ(Run(Probe() + ReportTo() + " --ids", si), 0u);
        EXPECT_EQ(Report(), StandardIds() + "\n");
    }
}

TEST_F(LaunchTest, ASinkGetsTheChildsOutputInOnePieceOnceItHasEnded) {
    RecordingSink out;
    RecordingSink err;
    STARTUPINFOA si = WithHandles(HANDLE(), HANDLE::FromSink(out), HANDLE::FromSink(err));
    // The last option keeps the child alive until our writing end of the input pipe is closed, so
    // the test decides when it ends.
    const std::string line = Probe() + " --out one --err two --out three --wait-stdin";
    int input[2];
    ASSERT_EQ(::pipe2(input, O_CLOEXEC), 0);
    si.hStdInput = HANDLE::FromDescriptor(input[0]);
    PROCESS_INFORMATION pi;
    // Run cannot be used here: it would wait for a child that is itself waiting for us.
    ASSERT_TRUE(CreateProcessA(nullptr, line.c_str(), nullptr, nullptr, false, 0, nullptr, nullptr,
                               &si, &pi));
    ::close(input[0]);
    DWORD code = 0;
    // The child's input is still open, so it cannot have ended yet and the result does not depend
    // on timing.
    EXPECT_EQ(WaitForSingleObject(pi.hProcess, 0), WAIT_TIMEOUT);
    EXPECT_TRUE(GetExitCodeProcess(pi.hProcess, &code));
    EXPECT_EQ(code, STILL_ACTIVE);
    EXPECT_TRUE(out.texts.empty()) << "nothing arrives while the child runs";
    ::close(input[1]);
    // Closing the writing end gave the child its end of input. The thread handle stands for the
    // same child, so waiting on it will do.
    EXPECT_EQ(WaitForSingleObject(pi.hThread, INFINITE), WAIT_OBJECT_0);
    EXPECT_TRUE(GetExitCodeProcess(pi.hProcess, &code));
    EXPECT_EQ(code, 0u);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    // The probe wrote "one" and "three" separately, but the sink gets them as one piece.
    EXPECT_EQ(out.texts, std::vector<std::string>{"onethree"});
    EXPECT_EQ(err.texts, std::vector<std::string>{"two"});

    // Output and error bound for one sink share one pipe, in the order written; a child
    // that writes nothing sends nothing.
    RecordingSink both;
    si = WithHandles(HANDLE(), HANDLE::FromSink(both), HANDLE::FromSink(both));
    EXPECT_EQ(Run(Probe() + " --out a --err b --out c", &si), 0u);
    EXPECT_EQ(both.texts, std::vector<std::string>{"abc"});
    RecordingSink silent;
    si = WithHandles(HANDLE::FromSink(silent), HANDLE::FromSink(silent), HANDLE());
    EXPECT_EQ(Run(Probe() + " --exit 4", &si), 4u);
    EXPECT_TRUE(silent.texts.empty());

    // A sink named for the child's standard input gives it the null device: a sink only
    // takes output.
    si = WithHandles(HANDLE::FromSink(silent), HANDLE(), HANDLE());
    ASSERT_EQ(Run(Probe() + ReportTo() + " --ids", &si), 0u);
    struct stat null {};
    ASSERT_EQ(::stat("/dev/null", &null), 0);
    // The search starts at 5, just past "ids: ", so it finds the blank after the first entry, and
    // only descriptor 0 is compared.
    EXPECT_EQ(Report().substr(0, Report().find(' ', 5)),
              "ids: " + std::to_string(null.st_dev) + ":" + std::to_string(null.st_ino));
}

// Without our standard descriptors, the null device and the sinks' pipes are made on the
// lowest free descriptors, 0 to 2: each must still reach the child where its field says,
// not where another field's source was moved to.
TEST_F(LaunchTest, WithOurStandardDescriptorsClosedEveryHandleStillGoesWhereItsFieldSays) {
    enum class To { Nowhere, File, Sink };
    struct Case {
        const char* what;
        int closed;  // our descriptors 0 .. closed - 1 are closed
        To in, out, err;
        std::string out_file, err_file, sink;  // what each holds afterwards
    };
    // In the case with output to a sink, the probe's "O" ends up in the sink and its "E" in the
    // file err, while the file out stays empty.
    const Case cases[] = {
        {"0 closed, error nowhere", 1, To::File, To::File, To::Nowhere, "O", "", ""},
        {"0 and 1 closed, error to a sink", 2, To::File, To::File, To::Sink, "O", "", "E"},
        {"all closed, error nowhere", 3, To::File, To::File, To::Nowhere, "O", "", ""},
        {"all closed, error to a sink", 3, To::File, To::File, To::Sink, "O", "", "E"},
        {"all closed, output to a sink", 3, To::Nowhere, To::Sink, To::File, "", "E", "O"},
        {"all closed, all to files", 3, To::File, To::File, To::File, "O", "E", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* name : {"in", "out", "err", "sink"}) {
            // The files are made anew for each case, since they are opened below without O_CREAT
            // or O_TRUNC.
            std::ofstream(Path(name)) << (name == std::string("in") ? "input" : "");
        }
        // A forked copy closes the descriptors, so the test program keeps its own output. Its
        // results come back through files and the exit status.
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            FileDescriptor in(Path("in"), O_RDWR | O_CLOEXEC);  // writable: nothing may go there
            FileDescriptor out(Path("out"), O_WRONLY | O_CLOEXEC);
            FileDescriptor err(Path("err"), O_WRONLY | O_CLOEXEC);
            RecordingSink sink;
            const auto handle = [&sink](To to, const FileDescriptor& file) {
                return to == To::File   ? file.Handle()
                       : to == To::Sink ? HANDLE::FromSink(sink)
                                        : HANDLE();
            };
            // The files are opened and the handles built before anything is closed. Otherwise the
            // files themselves would take the descriptors 0 to 2 that the launch is meant to find
            // free.
            STARTUPINFOA si = WithHandles(handle(c.in, in), handle(c.out, out), handle(c.err, err));
            for (int fd = 0; fd < c.closed; ++fd) {
                ::close(fd);
            }
            const bool ran = Run(Probe() + " --out O --err E", &si) == 0u;
            std::string texts;
            for (const auto& text : sink.texts) {
                texts += text;
            }
            // The sink lives in the memory of the forked process, so its text has to go through a
            // file to be checked by the parent.
            std::ofstream(Path("sink")) << texts;
            // Ends the copy at once, so that it does not go on to run the remaining tests or
            // report results of its own.
            std::_Exit(ran ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the launch failed";
        EXPECT_EQ(Slurp(Path("in")), "input");
        EXPECT_EQ(Slurp(Path("out")), c.out_file);
        EXPECT_EQ(Slurp(Path("err")), c.err_file);
        EXPECT_EQ(Slurp(Path("sink")), c.sink);
    }
}

TEST_F(LaunchTest, AChildThatWritesALotNeverStallsAndTheSinkKeepsAtMostTheLimit) {
    RecordingSink sink;
    STARTUPINFOA si = WithHandles(HANDLE(), HANDLE::FromSink(sink), HANDLE());
    // That is 20000 lines of 80 bytes, 1.6 million in all and more than a pipe holds by default.
    // The wait has to empty the pipe while the child runs, or neither side would get on.
    ASSERT_EQ(Run(Probe() + " --out-lines 20000 --exit 9", &si), 9u);
    ASSERT_EQ(sink.texts.size(), 1u);
    EXPECT_EQ(sink.texts[0].size(), 20000u * 80u);

    // Each line is 80 bytes with its newline, so the 1000 extra lines carry the output past the
    // limit whatever the division rounds off. The child must still end normally with 0.
    const std::size_t lines = ChildProcess::kCaptureLimit / 80 + 1000;
    ASSERT_EQ(Run(Probe() + " --out-lines " + std::to_string(lines), &si), 0u);
    ASSERT_EQ(sink.texts.size(), 2u);
    EXPECT_EQ(sink.texts[1].size(), ChildProcess::kCaptureLimit);
}

TEST_F(LaunchTest, OnlyTheThreeStandardDescriptorsReachTheChild) {
    // Descriptors of ours without close-on-exec, as a library might leave them.
    FileDescriptor loose(Path("loose"), O_RDWR | O_CREAT);
    int loosePipe[2];
    ASSERT_EQ(::pipe(loosePipe), 0);
    RecordingSink sink;
    FileDescriptor out(Path("out"), O_WRONLY | O_CREAT | O_CLOEXEC);
    // This launch also needs a null device and a pipe for the sink, and their descriptors must not
    // show up in the child either.
    STARTUPINFOA redirected = WithHandles(HANDLE(), out.Handle(), HANDLE::FromSink(sink));
    for (const STARTUPINFOA* si :
         std::initializer_list<const STARTUPINFOA*>{nullptr, &redirected}) {
        fs::remove(Path("report"));
        ASSERT_EQ(Run(Probe() + ReportTo() + " --fds", si), 0u);
        EXPECT_EQ(Report(), "fds: 0 1 2\n");
    }
    // Handles to inherit: what is not close-on-exec reaches the child.
    fs::remove(Path("report"));
    ASSERT_EQ(Run(Probe() + ReportTo() + " --fds", nullptr, true), 0u);
    // The blank before the number keeps 5 from being found inside 15.
    EXPECT_NE(Report().find(" " + std::to_string(loose.Fd())), std::string::npos) << Report();
    ::close(loosePipe[0]);
    ::close(loosePipe[1]);
}

TEST_F(LaunchTest, TheChildStartsInTheDirectoryGivenOrInOurs) {
    fs::create_directories(Path("sub"));
    const std::string line = Probe() + ReportTo() + " --cwd";
    ASSERT_EQ(Run(line), 0u);
    ASSERT_EQ(Run(line, nullptr, false, 0, Path("sub").c_str()), 0u);
    ASSERT_EQ(Run(line, nullptr, false, 0, "sub"), 0u);
    // The child reports its directory with symbolic links resolved, so the expected path is
    // resolved in the same way.
    const std::string here = fs::canonical(dir_).string();
    EXPECT_EQ(Report(), here + "\n" + here + "/sub\n" + here + "/sub\n");

    // An empty text is not the same as no directory: it fails instead of falling back to ours.
    EXPECT_EQ(Run(line, nullptr, false, 0, ""), std::nullopt);
    EXPECT_EQ(Run(line, nullptr, false, 0, "no-such-folder"), std::nullopt);
    EXPECT_TRUE(NoChildLeft());
    // A relative program path is taken from our directory, not the child's.
    fs::copy_file(LAUNCH_PROBE_PATH, Path("localprobe"));
    // There is no localprobe in sub, so the 8 can only come from the copy in our directory.
    EXPECT_EQ(Run("./localprobe --exit 8", nullptr, false, 0, "sub"), 8u);
}

TEST_F(LaunchTest, ANewConsoleIsANewSession) {
    const std::string line = Probe() + ReportTo() + " --sid";
    // The report tells whether the child's session id equals its process id, which is so only for
    // the leader of a session.
    ASSERT_EQ(Run(line, nullptr, false, CREATE_NEW_CONSOLE | NORMAL_PRIORITY_CLASS), 0u);
    ASSERT_EQ(Run(line, nullptr, false, NORMAL_PRIORITY_CLASS), 0u);
    EXPECT_EQ(Report(), "sid: yes\nsid: no\n");
}

TEST_F(LaunchTest, TheChildStartsWithSignalsAtTheirDefaults) {
    // A blocked mask and an ignored signal both survive an exec. If they were not reset in the
    // child, the raised signal would have no effect and the probe would end with 0.
    sigset_t blocked;
    sigset_t saved;
    sigemptyset(&blocked);
    sigaddset(&blocked, SIGUSR1);
    ASSERT_EQ(::pthread_sigmask(SIG_BLOCK, &blocked, &saved), 0);
    const auto oldHandler = std::signal(SIGUSR2, SIG_IGN);
    const auto usr1 = Run(Probe() + " --signal " + std::to_string(SIGUSR1));
    const auto usr2 = Run(Probe() + " --signal " + std::to_string(SIGUSR2));
    std::signal(SIGUSR2, oldHandler);
    ::pthread_sigmask(SIG_SETMASK, &saved, nullptr);
    EXPECT_EQ(usr1, 128u + SIGUSR1);
    EXPECT_EQ(usr2, 128u + SIGUSR2);
}

TEST_F(LaunchTest, AWaitThatFailsSaysSoAndTheExitCodeIsNotRead) {
    // With SIGCHLD ignored the system reaps the child itself: nobody can wait for it.
    const auto oldHandler = std::signal(SIGCHLD, SIG_IGN);
    PROCESS_INFORMATION pi;
    const std::string line = Probe() + " --exit 3";
    const bool started = CreateProcessA(nullptr, line.c_str(), nullptr, nullptr, false, 0, nullptr,
                                        nullptr, nullptr, &pi);
    DWORD wait = 0;
    // A value the probe does not give, to show that a failed read leaves the variable alone.
    DWORD code = 77;
    bool read = true;
    // No fatal assertion may come before SIGCHLD is restored, as it would leave the test at once
    // and the signal would stay ignored for later tests.
    if (started) {
        wait = WaitForSingleObject(pi.hProcess, INFINITE);
        read = GetExitCodeProcess(pi.hProcess, &code);
        CloseHandle(pi.hThread);
        CloseHandle(pi.hProcess);
    }
    std::signal(SIGCHLD, oldHandler);
    ASSERT_TRUE(started);
    EXPECT_EQ(wait, WAIT_FAILED);
    EXPECT_FALSE(read);
    EXPECT_EQ(code, 77u);
}

TEST_F(LaunchTest, HandlesOfTheWrongKindAreRefused) {
    HANDLE descriptor = HANDLE::FromDescriptor(1);
    DWORD code = 5;
    EXPECT_EQ(WaitForSingleObject(descriptor, INFINITE), WAIT_FAILED);
    EXPECT_EQ(WaitForSingleObject(HANDLE(), INFINITE), WAIT_FAILED);
    EXPECT_FALSE(GetExitCodeProcess(descriptor, &code));
    EXPECT_FALSE(CloseHandle(descriptor));
    // A successful close clears the handle, but a refused one must leave it as it was.
    EXPECT_EQ(descriptor, HANDLE::FromDescriptor(1));

    PROCESS_INFORMATION pi;
    const std::string line = Probe() + " --exit 2";
    ASSERT_TRUE(CreateProcessA(nullptr, line.c_str(), nullptr, nullptr, false, 0, nullptr, nullptr,
                               nullptr, &pi));
    // The refused time-out must not use up the child: the INFINITE wait below still succeeds.
    EXPECT_EQ(WaitForSingleObject(pi.hProcess, 1000), WAIT_FAILED) << "only INFINITE or 0";
    // A thread handle will do for waiting, but not for the exit code.
    EXPECT_FALSE(GetExitCodeProcess(pi.hThread, &code));
    EXPECT_EQ(WaitForSingleObject(pi.hProcess, INFINITE), WAIT_OBJECT_0);
    EXPECT_TRUE(GetExitCodeProcess(pi.hProcess, &code));
    EXPECT_EQ(code, 2u);
    EXPECT_TRUE(CloseHandle(pi.hThread));
    EXPECT_EQ(pi.hThread.Kind(), HANDLE::HandleKind::None);
    EXPECT_TRUE(CloseHandle(pi.hProcess));
    // The close cleared the handle, so it no longer names a child to wait for.
    EXPECT_EQ(WaitForSingleObject(pi.hProcess, INFINITE), WAIT_FAILED);
}

TEST_F(LaunchTest, ClosingTheHandlesOfAnEndedChildThatWasNotWaitedForReapsIt) {
    PROCESS_INFORMATION pi;
    const std::string line = Probe() + " --exit 0";
    ASSERT_TRUE(CreateProcessA(nullptr, line.c_str(), nullptr, nullptr, false, 0, nullptr, nullptr,
                               nullptr, &pi));
    siginfo_t info{};
    // Waits for the end without reaping: that is left to the handles.
    ASSERT_EQ(::waitid(P_PID, static_cast<id_t>(pi.dwProcessId), &info, WEXITED | WNOWAIT), 0);
    // A child that has ended but was not reaped still counts as one.
    EXPECT_FALSE(NoChildLeft());
    CloseHandle(pi.hThread);
    EXPECT_FALSE(NoChildLeft()) << "the process handle still holds the child";
    CloseHandle(pi.hProcess);
    // Nobody called WaitForSingleObject, so closing the last handle must have done the reaping.
    EXPECT_TRUE(NoChildLeft());
}
