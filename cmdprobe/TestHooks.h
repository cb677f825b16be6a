#pragma once

class TForm1;

// What a build does with its command-line arguments before it shows its window. The
// shipped builds (cmdprobe-NN) link NoTestHooks.cpp: they take no arguments and ignore any.
// Only their test doubles (cmdprobe_testable-NN, the same sources) link TestHooks.cpp,
// which offers the tests two flags:
//   --build-report  writes what this build is (WriteBuildReport) and ends
//   --click-once    clicks the button once, reports errors on standard error, and ends
// True when the program is to end, with exit code 0, instead of showing its window.
bool RunTestHook(int argc, char** argv, TForm1& form, const char* units);
