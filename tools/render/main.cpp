#include <csignal>
#include <string>
#include <vector>

#include "tools/render/DecorRender.h"

namespace {

std::atomic<bool> stopRequested{false};
static_assert(std::atomic<bool>::is_always_lock_free, "set from a signal handler");

// Ctrl+C, or a scheduler's SIGTERM, asks the run to stop after the pictures in flight. The
// handler is taken back at once, so a second signal ends the program on the spot.
extern "C" void RequestStop(int) {
    stopRequested = true;
}

void StopOnSignals() {
    struct sigaction action {};
    action.sa_handler = RequestStop;
    action.sa_flags = SA_RESETHAND | SA_RESTART;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

}  // namespace

int main(int argc, char** argv) {
    StopOnSignals();
    const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    return render::RunDecorRender(arguments, stopRequested);
}
