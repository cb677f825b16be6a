#pragma once

#include <string>

// The bytes of the names the start-up writes, in hexadecimal: written down apart from the
// unit so that a slip in either shows.
namespace cmdprobe_test {

inline const char* const kShortDayNamesHex[7] = {
    "e9e5", "edf0f8", "f1e0eb", "ede7fe", "fef3e7", "eee0f0", "f8e0e1",
};

inline const char* const kLongMonthNamesHex[12] = {
    "e8e0ece5e0f0e8",       "e7e4e1e4f0e5e0eae8", "ebe0f0f2e8",       "e0eef0e8eae8",
    "ebe0e8f1e8",           "e8e5ece8f1e8",       "e8e5eae8f1e8",     "e0e2e5e8f1f2ed",
    "f1e4f5f2e4ebe1e4f0e8", "edf5f2edebe1e4f0e8", "ecede4ebe1e4f0e8", "e3e4e9e4ebe1e4f0e8",
};

}  // namespace cmdprobe_test
