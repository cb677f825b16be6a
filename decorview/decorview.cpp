/*
 * Answers a help or version request on standard output and exits with its status, or else shows
 * the demo's window and runs the event loop.
 */
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "decorview/DecorViewDoc.h"
#include "decorview/decorviewU.h"
#include "platform/ui/Application.h"
#include "tools/cli/Help.h"

int main(int argc, char** argv) {
    // --help and --version answer before any window or display is needed.
    const std::vector<std::string> words(argv + (argc > 0 ? 1 : 0), argv + argc);
    if (const std::optional<int> status =
            AnswerHelpOrVersion(DecorViewDoc().program, words, std::cout)) {
        return *status;
    }
    TApplication application(argc, argv);
    application.SetTitle(std::string(kDemoTitle));
    // Declared after the application, so destroyed before it: Qt widgets need the application
    // object throughout their life.
    TForm1 form1;
    form1.show();
    return application.Run();
}
