/*
 * Never ends the program, so main always shows the window.
 */
#include "cmdprobe/TestHooks.h"

bool RunTestHook(int, char**, TForm1&, const char*) {
    return false;
}
