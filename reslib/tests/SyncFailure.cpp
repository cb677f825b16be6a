#include "SyncFailure.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>

namespace {

int failAt = 0;
int calls = 0;

}  // namespace

namespace syncfailure {

void FailCall(int n) {
    failAt = n;
    calls = 0;
}

int Calls() {
    return calls;
}

}  // namespace syncfailure

// Defined in the program, this fsync is the one every library linked into it calls.
extern "C" int fsync(int fd) {
    ++calls;
    if (calls == failAt) {
        errno = EIO;
        return -1;
    }
    return static_cast<int>(::syscall(SYS_fsync, fd));
}
