#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "decorstudio/DecorStudioDoc.h"
#include "decorstudio/window/StudioWindow.h"
#include "platform/ui/Application.h"
#include "platform/ui/ExceptionReport.h"
#include "tools/cli/CliErrors.h"
#include "tools/cli/ExitStatus.h"
#include "tools/cli/Help.h"

int main(int argc, char** argv) {
    // --help and --version answer before any window or display is needed.
    const std::vector<std::string> words(argv + (argc > 0 ? 1 : 0), argv + argc);
    if (const std::optional<int> status =
            cli::AnswerHelpOrVersion(DecorStudioDoc().program, words, std::cout)) {
        return *status;
    }
    // The window system takes its own arguments (-platform and the like) out of argv.
    TApplication application(argc, argv);
    std::string file;
    try {
        file = ParseDecorStudioArguments(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const cli::EUsageError& e) {
        std::cerr << "decorstudio: " << e.Message() << "\n"
                  << "usage: " << cli::UsageLine(DecorStudioDoc().program) << "\n";
        return cli::kExitFailure;
    }
    application.SetTitle("decorstudio");
    TStudioForm form;
    form.resize(1400, 900);
    form.show();
    if (!file.empty()) {
        RunGuarded([&] { form.OpenFile(file); });
    }
    return application.Run();
}
