#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "decorstudio/DecorStudioDoc.h"
#include "decorstudio/window/StudioWindow.h"
#include "platform/ui/Application.h"
#include "platform/ui/ExceptionReport.h"
#include "tools/cli/ExitStatus.h"
#include "tools/cli/WindowProgram.h"

int main(int argc, char** argv) {
    // --help and --version answer before any window or display is needed.
    if (const std::optional<int> status =
            cli::AnswerWindowHelpOrVersion(DecorStudioDoc().program, argc, argv, std::cout)) {
        return *status;
    }
    // The window system takes its own arguments (-platform and the like) out of argv.
    TApplication application(argc, argv);
    const std::optional<std::string> file = cli::ParseWindowArguments<std::string>(
        DecorStudioDoc().program, argc, argv, ParseDecorStudioArguments, std::cerr);
    if (!file) {
        return cli::kExitFailure;
    }
    application.SetTitle("decorstudio");
    TStudioForm form;
    form.resize(1400, 900);
    form.show();
    if (!file->empty()) {
        RunGuarded([&] { form.OpenFile(*file); });
    }
    return application.Run();
}
