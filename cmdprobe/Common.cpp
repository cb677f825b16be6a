/*
 * Holds two pieces of work that the build's macros switch on separately. CommonStartup overwrites
 * part of the shared format settings, so code that reads FormatSettings() afterwards sees the
 * program's values. ExecAndWait checks its texts, copies them into fixed buffers, starts the child
 * and blocks until it has ended; the window reaches it through the pointer in BuildOptions.
 */
#include "cmdprobe/Common.h"

#include <cstddef>
#include <cstring>

#include "platform/datetime/FormatSettings.h"
#include "platform/launch/ProcessLaunch.h"

#if CMDPROBE_STARTUP_WORK

namespace {

// Zero until CommonStartup has run once, negative after that.
int g_startupCounter = 0;

// Single-byte texts, written byte for byte; the font that shows them decides the letters.
constexpr const char* kShortDayNames[7] = {
    "\xE9\xE5",      // Sunday
    "\xED\xF0\xF8",  // Monday
    "\xF1\xE0\xEB",  // Tuesday
    "\xED\xE7\xFE",  // Wednesday
    "\xFE\xF3\xE7",  // Thursday
    "\xEE\xE0\xF0",  // Friday
    "\xF8\xE0\xE1",  // Saturday
};

constexpr const char* kLongMonthNames[12] = {
    "\xE8\xE0\xEC\xE5\xE0\xF0\xE8",              // January
    "\xE7\xE4\xE1\xE4\xF0\xE5\xE0\xEA\xE8",      // February
    "\xEB\xE0\xF0\xF2\xE8",                      // March
    "\xE0\xEE\xF0\xE8\xEA\xE8",                  // April
    "\xEB\xE0\xE8\xF1\xE8",                      // May
    "\xE8\xE5\xEC\xE8\xF1\xE8",                  // June
    "\xE8\xE5\xEA\xE8\xF1\xE8",                  // July
    "\xE0\xE2\xE5\xE8\xF1\xF2\xED",              // August
    "\xF1\xE4\xF5\xF2\xE4\xEB\xE1\xE4\xF0\xE8",  // September
    "\xED\xF5\xF2\xED\xEB\xE1\xE4\xF0\xE8",      // October
    "\xEC\xED\xE4\xEB\xE1\xE4\xF0\xE8",          // November
    "\xE3\xE4\xE9\xE4\xEB\xE1\xE4\xF0\xE8",      // December
};

}  // namespace

void CommonStartup() {
    // The comparison sees the value before the decrement: the first call finds 0, leaves -1 and
    // goes on; the second finds -1 and returns.
    if (g_startupCounter-- != 0) {
        return;
    }
    // A reference to the shared settings, changed in place. The long day names and the short month
    // names are not written and stay as the system gave them.
    TFormatSettings& settings = FormatSettings();
    settings.DateSeparator = '-';
    settings.ShortDateFormat = "dd-MM-yyyy";
    settings.TimeSeparator = ':';
    settings.LongTimeFormat = "hh:mm:ss";
    for (std::size_t i = 0; i < 7; ++i) {
        settings.ShortDayNames[i] = kShortDayNames[i];
    }
    for (std::size_t i = 0; i < 12; ++i) {
        settings.LongMonthNames[i] = kLongMonthNames[i];
    }
}

#endif

#if CMDPROBE_EXEC_AND_WAIT

using namespace win32;

namespace {

// The longest texts accepted, in bytes, without the closing zero.
constexpr std::size_t kCommandLineMax = 512;
constexpr std::size_t kDirectoryMax = 255;

}  // namespace

int ExecAndWait(const std::string& program, const std::string& parameters,
                const std::string& directory, int showWindow) {
    // The space is added even when program is empty, and it counts towards the limit: an empty
    // program with "je.exe" makes 7 bytes.
    const std::string commandLine = program + " " + parameters;
    // Cut to fit, a command or a directory would name something else than was asked for.
    if (commandLine.size() > kCommandLineMax || directory.size() > kDirectoryMax) {
        return -1;
    }
    // One byte more than the limit and zeroed throughout, so a command line of exactly 512 bytes
    // still ends in a zero, which memcpy does not add.
    char commandBuffer[kCommandLineMax + 1] = {};
    char directoryBuffer[kDirectoryMax + 1] = {};
    std::memcpy(commandBuffer, commandLine.data(), commandLine.size());
    std::memcpy(directoryBuffer, directory.data(), directory.size());

    STARTUPINFOA startupInfo;
    startupInfo.cb = sizeof(STARTUPINFOA);
    startupInfo.dwFlags = STARTF_USESHOWWINDOW;
    startupInfo.wShowWindow = static_cast<WORD>(showWindow & 0xFFFF);
    PROCESS_INFORMATION processInformation;
    // No directory text means ours, not a directory without a name.
    const char* currentDirectory = directoryBuffer[0] != '\0' ? directoryBuffer : nullptr;
    if (!CreateProcessA(nullptr, commandBuffer, nullptr, nullptr, false,
                        CREATE_NEW_CONSOLE | NORMAL_PRIORITY_CLASS, nullptr, currentDirectory,
                        &startupInfo, &processInformation)) {
        return -1;
    }
    // Blocks the calling thread, which for a click is the window's. The exit code is asked for
    // only after this, since a running child has none to give.
    WaitForSingleObject(processInformation.hProcess, INFINITE);
    DWORD exitCode = STILL_ACTIVE;
    GetExitCodeProcess(processInformation.hProcess, &exitCode);
    // A successful start hands over two handles, so the thread's is closed too although nothing
    // here uses it.
    CloseHandle(processInformation.hThread);
    CloseHandle(processInformation.hProcess);
    return static_cast<int>(exitCode);
}

#endif
