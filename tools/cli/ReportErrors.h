#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace cli {

// How the command-line programs tell a failure, in one place: "PROGRAM: MESSAGE" on standard
// error, after whatever they had written to standard output.

// Reports message and returns kExitFailure.
int ReportFailure(std::string_view program, const std::string& message);

// Runs body, a program's work after its arguments, and returns its exit status. What escapes
// it is reported and ends in kExitFailure: a usage error (EUsageError) followed by
// usageHint ("Run 'zrl --help' for more.\n"), any other error of the suite (Exception) by its
// message, and running out of memory as "out of memory". Anything else passes through.
int RunReportingErrors(std::string_view program, const std::string& usageHint,
                       const std::function<int()>& body);

}  // namespace cli
