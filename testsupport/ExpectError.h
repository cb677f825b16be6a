#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "platform/core/Errors.h"

// Expects call() to throw an E whose message is exactly message.
template <typename E, typename Call>
void ExpectError(Call call, const std::string& message) {
    try {
        call();
        ADD_FAILURE() << "no error, expected \"" << message << "\"";
    } catch (const E& e) {
        EXPECT_EQ(e.Message(), message);
    }
}

// Expects get(index) to fail for each index with the platform's list index error, whose
// message names the index.
template <typename Get>
void ExpectListIndexErrors(std::initializer_list<int> indices, Get get) {
    for (const int index : indices) {
        SCOPED_TRACE(index);
        ExpectError<EListError>([&] { get(index); },
                                "List index out of bounds (" + std::to_string(index) + ")");
    }
}
