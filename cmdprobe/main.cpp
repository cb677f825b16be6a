// The program entry of every build of the command runner; ThisBuild.h says which.
#include "ThisBuild.h"
#include "cmdprobe/Common.h"
#include "cmdprobe/TestHooks.h"
#include "cmdprobe/cmdprobeU.h"
#include "platform/ui/Application.h"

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

}  // namespace

int main(int argc, char** argv) {
    TApplication application(argc, argv);  // reads the system's date and time settings
    application.SetTitle("cmdprobe");
#if CMDPROBE_STARTUP_WORK
    CommonStartup();
#endif
    TForm1 form1(ThisBuild());
    if (RunTestHook(argc, argv, form1, CMDPROBE_UNITS)) {
        return 0;
    }
    form1.show();
    return application.Run();
}
