#pragma once

#include <cstddef>

#include "platform/launch/Handle.h"

// Starting a child process and waiting for it, under the names and in the order of the
// calls our launch routines were written against, done with POSIX means.
//
// A child is started from a command line without a shell: the program is the first token
// of the line (SplitCommandLine), a name with a slash is a path and any other name is
// searched on PATH, never in the current directory; the remaining tokens are its
// arguments. Only the three standard descriptors reach the child.
namespace win32 {

constexpr DWORD STILL_ACTIVE = 259;

constexpr DWORD STARTF_USESHOWWINDOW = 0x1;
constexpr DWORD STARTF_USESTDHANDLES = 0x100;

constexpr DWORD CREATE_NEW_CONSOLE = 0x10;  // here: the child leads a session of its own
constexpr DWORD NORMAL_PRIORITY_CLASS = 0x20;

constexpr DWORD INFINITE = 0xFFFFFFFF;
constexpr DWORD WAIT_OBJECT_0 = 0;
constexpr DWORD WAIT_TIMEOUT = 0x102;
constexpr DWORD WAIT_FAILED = 0xFFFFFFFF;

constexpr int SW_SHOWDEFAULT = 10;

// How a child is to be started. The show-window value is kept but has no effect here.
struct STARTUPINFOA {
    DWORD cb = 0;
    DWORD dwFlags = 0;
    WORD wShowWindow = 0;
    HANDLE hStdInput;
    HANDLE hStdOutput;
    HANDLE hStdError;
};

struct PROCESS_INFORMATION {
    HANDLE hProcess;
    HANDLE hThread;
    DWORD dwProcessId = 0;
    DWORD dwThreadId = 0;  // the process id again: there is no separate thread to name
};

// This process's own start-up information: no flags, and as standard handles our
// descriptors 0, 1 and 2.
void GetStartupInfoA(STARTUPINFOA* startupInfo);

// Starts commandLine as a child and fills processInformation; false (errno says why) when
// no child could be started, in which case none is left behind. applicationName, when
// given, is the program file to run as it stands (no search), and the command line then
// only supplies the arguments.
//
// With STARTF_USESTDHANDLES the child's descriptors 0, 1 and 2 come from the three handle
// fields: a descriptor handle gives a copy of that descriptor (the null device when it is
// not open), a sink handle gives a pipe whose text reaches the sink once the child has
// ended (as input, the null device), and a handle naming nothing gives the null device. Without the
// flag the child has our own standard descriptors. Unless inheritHandles is true every other
// descriptor is closed in the child, whatever its close-on-exec flag. creationFlags may hold
// CREATE_NEW_CONSOLE; currentDirectory, when given, is where the child starts (an empty
// text names no directory and fails), else it starts in ours. Security attributes and an
// environment of the child's own are not offered: the child gets our environment.
bool CreateProcessA(const char* applicationName, const char* commandLine,
                    std::nullptr_t processAttributes, std::nullptr_t threadAttributes,
                    bool inheritHandles, DWORD creationFlags, std::nullptr_t environment,
                    const char* currentDirectory, const STARTUPINFOA* startupInfo,
                    PROCESS_INFORMATION* processInformation);

// Waits for a child (its process or thread handle): INFINITE blocks until the child has
// ended, 0 only looks. WAIT_OBJECT_0 once the child has ended, WAIT_TIMEOUT while it runs
// (0 only), WAIT_FAILED for any other handle or time-out or when the child cannot be
// waited for.
DWORD WaitForSingleObject(const HANDLE& handle, DWORD milliseconds);

// The child's exit code, or STILL_ACTIVE while it runs; false for a handle that is not a
// process handle or a child that cannot be looked at.
bool GetExitCodeProcess(const HANDLE& process, DWORD* exitCode);

// Lets go of a process or thread handle and clears it; the child's record goes with its
// last handle, and a child that has ended by then is reaped. Descriptor and sink handles
// own nothing: closing one does nothing and returns false.
bool CloseHandle(HANDLE& handle);

}  // namespace win32
