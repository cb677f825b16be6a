#pragma once

#include <ostream>
#include <string>

class TForm1;

// What a build of the command runner is, as it runs: its options, the window it made and
// the date and time format settings in force once it has started (names in hexadecimal,
// byte for byte). One "key=value" line each. Only the test builds offer it (TestHooks.h).
void WriteBuildReport(std::ostream& out, const TForm1& form, const std::string& units);
