/*
 * Runs a table of throwing functions and catches what they throw by the common base class, which
 * also proves the inheritance. The text must be the same through Message() and what(). An
 * exception outside that family would escape the catch and fail the test.
 */
#include "reslib/ResLibErrors.h"

#include <gtest/gtest.h>

#include <functional>

TEST(ResLibErrors, EachCarriesItsFixedTextAndIsAResLibError) {
    const struct {
        // Wrapping the throw in a function lets one table hold errors of different classes. The
        // file name with %s must come through unchanged, not be read as a format.
        std::function<void()> raise;
        std::string message;
    } cases[] = {
        {[] { throw EzrResLib::FileNotFound("x.zrl"); }, "Can't find resource file x.zrl"},
        {[] { throw EzrResLib::FileNotFound("dir/a b%s.zrl"); },
         "Can't find resource file dir/a b%s.zrl"},
        {[] { throw EzrResStream::NoStream(); }, "No library stream defined"},
        {[] { throw EzrResStream::ReadOnly(); }, "Read only library"},
        {[] { throw EzrResStream::NotDefined(); }, "Resource not defined"},
        {[] { throw EzrResStreamDefined(); }, "!"},
        {[] { throw EzrNoResStream(); }, "No Resource stream"},
    };
    for (const auto& c : cases) {
        try {
            c.raise();
            ADD_FAILURE() << "nothing raised";
        } catch (const EzrResLib& e) {
            EXPECT_EQ(e.Message(), c.message);
            EXPECT_STREQ(e.what(), c.message.c_str());
        }
    }
}
