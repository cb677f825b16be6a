#include "tools/cli/ReportErrors.h"

#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <new>
#include <sstream>
#include <stdexcept>

#include "platform/core/Exception.h"
#include "tools/cli/CliErrors.h"
#include "tools/cli/ExitStatus.h"

namespace {

// What a program's body ends in, as its exit status and what it says on standard error.
TEST(ReportErrors, EveryEndingHasItsStatusAndItsReport) {
    struct Case {
        const char* name;
        std::function<int()> body;
        int status;
        std::string err;
    };
    const Case cases[] = {
        {"success", [] { return cli::kExitSuccess; }, 0, ""},
        {"problems", [] { return cli::kExitProblems; }, 1, ""},
        {"usage", []() -> int { throw cli::EUsageError("no library given"); }, 2,
         "prog: no library given\nRun 'prog --help'.\n"},
        {"failure", []() -> int { throw Exception("Can't find resource file x.zrl"); }, 2,
         "prog: Can't find resource file x.zrl\n"},
        {"memory", []() -> int { throw std::bad_alloc(); }, 2, "prog: out of memory\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::ostringstream err;
        std::streambuf* old = std::cerr.rdbuf(err.rdbuf());
        const int status = cli::RunReportingErrors("prog", "Run 'prog --help'.\n", c.body);
        std::cerr.rdbuf(old);
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(err.str(), c.err);
    }
}

// Only the suite's own errors are reported: anything else is no failure the program knows.
TEST(ReportErrors, OtherExceptionsPassThrough) {
    EXPECT_THROW(
        cli::RunReportingErrors("prog", "", []() -> int { throw std::logic_error("bug"); }),
        std::logic_error);
}

}  // namespace
