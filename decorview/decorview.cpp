#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "decorview/DecorViewArguments.h"
#include "decorview/DecorViewDoc.h"
#include "decorview/decorviewU.h"
#include "platform/ui/Application.h"
#include "tools/cli/CliErrors.h"
#include "tools/cli/ExitStatus.h"
#include "tools/cli/Help.h"

int main(int argc, char** argv) {
    // --help and --version answer before any window or display is needed.
    const std::vector<std::string> words(argv + (argc > 0 ? 1 : 0), argv + argc);
    if (const std::optional<int> status =
            cli::AnswerHelpOrVersion(DecorViewDoc().program, words, std::cout)) {
        return *status;
    }
    // The window system takes its own arguments (-platform and the like) out of argv.
    TApplication application(argc, argv);
    DecorViewStart start;
    try {
        start = ParseDecorViewArguments(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const cli::EUsageError& e) {
        std::cerr << "decorview: " << e.Message() << "\n"
                  << "usage: " << cli::UsageLine(DecorViewDoc().program) << "\n";
        return cli::kExitFailure;
    }
    application.SetTitle(std::string(kDemoTitle));
    TForm1 form1(start);
    form1.show();
    return application.Run();
}
