// The program entry of every build of the command runner; ThisBuild.h says which.
#include <cstring>
#include <iostream>

#include "ThisBuild.h"
#include "cmdprobe/BuildReport.h"
#include "cmdprobe/Common.h"
#include "cmdprobe/cmdprobeU.h"
#include "platform/ui/Application.h"
#include "platform/ui/ExceptionReport.h"

namespace {

BuildOptions ThisBuild() {
    BuildOptions options;
    options.Row = CMDPROBE_ROW;
    options.CommandLine = CMDPROBE_COMMAND_LINE;
    options.HandleSetup = HandleSetupKind::CMDPROBE_HANDLE_SETUP;
    options.WithMemo = CMDPROBE_WITH_MEMO != 0;
#if CMDPROBE_EXEC_AND_WAIT
    options.ExecAndWait = &ExecAndWait;
#endif
    return options;
}

// Two flags for the tests only: the program itself takes no arguments.
//   --build-report  writes what this build is and exits
//   --click-once    clicks the button once, reports errors on standard error, and exits
enum class TestFlag { None, BuildReport, ClickOnce };

TestFlag TestFlagOf(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--build-report") == 0) {
        return TestFlag::BuildReport;
    }
    if (argc == 2 && std::strcmp(argv[1], "--click-once") == 0) {
        return TestFlag::ClickOnce;
    }
    return TestFlag::None;
}

}  // namespace

int main(int argc, char** argv) {
    TApplication application(argc, argv);  // reads the system's date and time settings
    application.SetTitle("cmdprobe");
#if CMDPROBE_STARTUP_WORK
    CommonStartup();
#endif
    TForm1 form1(ThisBuild());
    switch (TestFlagOf(argc, argv)) {
        case TestFlag::BuildReport:
            WriteBuildReport(std::cout, form1, CMDPROBE_UNITS);
            return 0;
        case TestFlag::ClickOnce:
            SetExceptionReporter([](const std::string& title, const std::string& text) {
                std::cerr << title << ": " << text << std::endl;
            });
            form1.Button1->click();
            return 0;
        case TestFlag::None:
            break;
    }
    form1.show();
    return application.Run();
}
