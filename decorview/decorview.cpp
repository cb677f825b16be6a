#include <iostream>
#include <string>
#include <vector>

#include "decorview/DecorViewArguments.h"
#include "decorview/decorviewU.h"
#include "platform/ui/Application.h"
#include "tools/cli/CliErrors.h"
#include "tools/cli/ExitStatus.h"

int main(int argc, char** argv) {
    DecorViewStart start;
    try {
        start = ParseDecorViewArguments(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const EUsageError& e) {
        std::cerr << "decorview: " << e.Message() << "\n" << kDecorViewUsage << "\n";
        return kExitFailure;
    }
    TApplication application(argc, argv);
    application.SetTitle(std::string(kDemoTitle));
    TForm1 form1(start);
    form1.show();
    return application.Run();
}
