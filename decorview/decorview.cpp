#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "decorview/DecorViewArguments.h"
#include "decorview/DecorViewDoc.h"
#include "decorview/decorviewU.h"
#include "platform/ui/Application.h"
#include "tools/cli/ExitStatus.h"
#include "tools/cli/WindowProgram.h"

int main(int argc, char** argv) {
    // --help and --version answer before any window or display is needed.
    if (const std::optional<int> status =
            cli::AnswerWindowHelpOrVersion(DecorViewDoc().program, argc, argv, std::cout)) {
        return *status;
    }
    // The window system takes its own arguments (-platform and the like) out of argv.
    TApplication application(argc, argv);
    const std::optional<DecorViewStart> start = cli::ParseWindowArguments<DecorViewStart>(
        DecorViewDoc().program, argc, argv, ParseDecorViewArguments, std::cerr);
    if (!start) {
        return cli::kExitFailure;
    }
    application.SetTitle(std::string(kDemoTitle));
    TForm1 form1(*start);
    form1.show();
    return application.Run();
}
