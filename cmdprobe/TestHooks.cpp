/*
 * Acts on a single test flag once the form exists; other arguments leave the program to show its
 * window.
 */
#include "cmdprobe/TestHooks.h"

#include <cstring>
#include <iostream>
#include <string>

#include "cmdprobe/BuildReport.h"
#include "cmdprobe/cmdprobeU.h"
#include "platform/ui/ExceptionReport.h"

bool RunTestHook(int argc, char** argv, TForm1& form, const char* units) {
    // The program's name and exactly one flag.
    if (argc != 2) {
        return false;
    }
    if (std::strcmp(argv[1], "--build-report") == 0) {
        WriteBuildReport(std::cout, form, units);
        return true;
    }
    if (std::strcmp(argv[1], "--click-once") == 0) {
        // Set before the click, so that an error the click raises becomes a "title: text" line the
        // tests can read.
        SetExceptionReporter([](const std::string& title, const std::string& text) {
            std::cerr << title << ": " << text << std::endl;
        });
        form.Button1->click();
        return true;
    }
    return false;
}
