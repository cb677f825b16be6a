#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>

// Names each case of a parameterized test after its `what`, a description: letters and
// digits stay, anything else becomes '_'.
struct NameFromWhat {
    template <typename Case>
    std::string operator()(const testing::TestParamInfo<Case>& info) const {
        std::string name;
        for (const char* p = info.param.what; *p != '\0'; ++p) {
            name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        }
        return name;
    }
};
