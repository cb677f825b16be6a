// Preloaded into a zrl run (LD_PRELOAD), this holds the program at its first flock, between
// opening a file and locking it, until the test lets it go: so a test can make another
// program act in exactly that moment, without timing.
//
//   ZRL_PAUSE_AT_LOCK=PATH   on arriving at the first flock, create PATH.waiting, then go on
//                            once PATH exists (or after 60 seconds, so a broken test ends)

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

bool Exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

void WaitAtTheGate(const std::string& gate) {
    if (std::FILE* waiting = std::fopen((gate + ".waiting").c_str(), "we")) {
        std::fclose(waiting);
    }
    for (int i = 0; i < 6000 && !Exists(gate); ++i) {
        ::usleep(10000);
    }
}

}  // namespace

extern "C" int flock(int fd, int operation) {
    static const auto real = reinterpret_cast<int (*)(int, int)>(::dlsym(RTLD_NEXT, "flock"));
    static bool paused = false;
    if (!paused) {
        paused = true;
        if (const char* gate = std::getenv("ZRL_PAUSE_AT_LOCK")) {
            WaitAtTheGate(gate);
        }
    }
    return real(fd, operation);
}
