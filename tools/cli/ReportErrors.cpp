/*
 * Turns what escapes a program's body into one line on standard error and an exit status;
 * RunReportingErrors picks the message by exception type and leaves the writing to ReportFailure.
 */
#include "tools/cli/ReportErrors.h"

#include <iostream>
#include <new>

#include "platform/core/Exception.h"
#include "tools/cli/CliErrors.h"
#include "tools/cli/ExitStatus.h"

namespace cli {

int ReportFailure(std::string_view program, const std::string& message) {
    // Standard output is buffered, so without this flush earlier output could appear after the
    // error line.
    std::cout.flush();
    std::cerr << program << ": " << message << "\n";
    return kExitFailure;
}

int RunReportingErrors(std::string_view program, const std::string& usageHint,
                       const std::function<int()>& body) {
    try {
        // The first matching handler wins, so EUsageError must stand before the wider Exception or
        // its hint would be lost.
        return body();
    } catch (const EUsageError& e) {
        ReportFailure(program, e.Message());
        std::cerr << usageHint;
        return kExitFailure;
    } catch (const Exception& e) {
        return ReportFailure(program, e.Message());
    } catch (const std::bad_alloc&) {
        return ReportFailure(program, "out of memory");
    }
}

}  // namespace cli
