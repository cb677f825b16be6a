#pragma once

#include <array>
#include <cstddef>
#include <ostream>
#include <string>

class TForm1;

// What a build of the command runner is, as it runs: its options, the window it made and
// the date and time format settings in force once it has started (names in hexadecimal,
// byte for byte). One "key=value" line each. Only the test builds offer it (TestHooks.h).
void WriteBuildReport(std::ostream& out, const TForm1& form, const std::string& units);

// The bytes of a text as lower-case hexadecimal digits, two a byte.
std::string Hex(const std::string& bytes);

// The names in hexadecimal, separated by single spaces.
template <std::size_t N>
std::string HexList(const std::array<std::string, N>& names) {
    std::string text;
    for (const auto& name : names) {
        text += (text.empty() ? "" : " ") + Hex(name);
    }
    return text;
}
