// Preloaded into a zrl run (LD_PRELOAD), this stops the program with SIGKILL at the n-th
// call that changes a file (write, pwrite, fsync, fdatasync, rename, ftruncate), counted from
// the program's start, so a test can stop it at every such point in turn without timing.
//
//   ZRL_KILL_AT=n        the call at which to stop (1 is the first)
//   ZRL_KILL_HOW=before  stop before the n-th call is made (the default)
//   ZRL_KILL_HOW=partial let a write of more than one page move only its first half first,
//                        as a write cut by a fatal signal between pages does; a shorter
//                        write, which a signal cannot cut, stops before it instead
//   ZRL_KILL_HOW=fail    do not stop: the n-th call fails with EIO, as on a disk that loses
//                        a write, and the program goes on

#include <dlfcn.h>
#include <signal.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

constexpr std::size_t kPage = 4096;

long killAt = -1;
bool partial = false;
bool fail = false;
long calls = 0;

__attribute__((constructor)) void ReadSettings() {
    if (const char* at = std::getenv("ZRL_KILL_AT")) {
        killAt = std::atol(at);
    }
    const char* how = std::getenv("ZRL_KILL_HOW");
    partial = how != nullptr && std::strcmp(how, "partial") == 0;
    fail = how != nullptr && std::strcmp(how, "fail") == 0;
}

[[noreturn]] void Stop() {
    ::kill(::getpid(), SIGKILL);
    for (;;) {
        ::pause();
    }
}

// True when this call is the one to stop at.
bool IsTheOne() {
    return ++calls == killAt;
}

// True when this call is the one to fail; errno is set.
bool FailsNow() {
    if (fail && calls == killAt) {
        errno = EIO;
        return true;
    }
    return false;
}

// At the call to stop at: true when it is to fail (errno is set); otherwise the program
// stops there, after beforeStop() (the first half of a partial write). Any other call: false.
template <class BeforeStop>
bool FailsHere(BeforeStop beforeStop) {
    if (!IsTheOne()) {
        return false;
    }
    if (FailsNow()) {
        return true;
    }
    beforeStop();
    Stop();
}

bool FailsHere() {
    return FailsHere([] {});
}

template <class F>
F Next(const char* name) {
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" {

ssize_t write(int fd, const void* buffer, size_t count) {
    static const auto real = Next<ssize_t (*)(int, const void*, size_t)>("write");
    const auto firstHalf = [&] {
        if (partial && count > kPage) {
            real(fd, buffer, count / 2);
        }
    };
    return FailsHere(firstHalf) ? -1 : real(fd, buffer, count);
}

ssize_t pwrite(int fd, const void* buffer, size_t count, off_t offset) {
    static const auto real = Next<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite");
    const auto firstHalf = [&] {
        if (partial && count > kPage) {
            real(fd, buffer, count / 2, offset);
        }
    };
    return FailsHere(firstHalf) ? -1 : real(fd, buffer, count, offset);
}

ssize_t pwrite64(int fd, const void* buffer, size_t count, off_t offset) {
    return pwrite(fd, buffer, count, offset);
}

int fsync(int fd) {
    static const auto real = Next<int (*)(int)>("fsync");
    return FailsHere() ? -1 : real(fd);
}

int fdatasync(int fd) {
    static const auto real = Next<int (*)(int)>("fdatasync");
    return FailsHere() ? -1 : real(fd);
}

int rename(const char* from, const char* to) {
    static const auto real = Next<int (*)(const char*, const char*)>("rename");
    return FailsHere() ? -1 : real(from, to);
}

int ftruncate(int fd, off_t length) {
    static const auto real = Next<int (*)(int, off_t)>("ftruncate");
    return FailsHere() ? -1 : real(fd, length);
}

}  // extern "C"
