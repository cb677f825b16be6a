#pragma once

#include <ostream>
#include <string>

class TForm1;

// What a build of the command runner is, as it runs: its options, the window it made and
// the date and time format settings in force once it has started (names in hexadecimal,
// byte for byte). One "key=value" line each. Only asked for by the tests, through a flag
// the program does not otherwise offer.
void WriteBuildReport(std::ostream& out, const TForm1& form, const std::string& units);
