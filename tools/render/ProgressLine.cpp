/*
 * Redraws one status line on a stream, with the speed averaged over the whole time since
 * construction and the time left worked out from it. Finish must follow the last Show, or later
 * output lands on the same line.
 */
#include "tools/render/ProgressLine.h"

#include <cstdio>
#include <string>

namespace render {

ProgressLine::ProgressLine(std::ostream& out)
    : out_(out), start_(std::chrono::steady_clock::now()) {}

void ProgressLine::Show(std::int64_t done, std::int64_t total) {
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    // The rate is 0 until time has passed and a picture is done; the time left, which divides by
    // it, is then not shown.
    const double rate = seconds > 0 ? static_cast<double>(done) / seconds : 0;
    char text[160];
    std::snprintf(text, sizeof text, "%lld/%lld pictures, %.1f/s", static_cast<long long>(done),
                  static_cast<long long>(total), rate);
    std::string line = text;
    if (rate > 0) {
        // Rounded to the nearest second: 30 of 100 done at 3/s leaves 23.3, shown as 0:23.
        const auto left = static_cast<std::int64_t>(static_cast<double>(total - done) / rate + 0.5);
        line += ", " + FormatDuration(left) + " left";
    }
    // Back to the start of the line, and the rest of the last line cleared.
    out_ << "\r" << line << "\x1b[K" << std::flush;
    shown_ = true;
}

// Clearing shown_ makes a second call print nothing.
void ProgressLine::Finish() {
    if (shown_) {
        out_ << "\n" << std::flush;
        shown_ = false;
    }
}

std::string FormatDuration(std::int64_t seconds) {
    char text[40];
    if (seconds >= 3600) {
        std::snprintf(
            text, sizeof text, "%lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
            static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
    } else {
        std::snprintf(text, sizeof text, "%lld:%02lld", static_cast<long long>(seconds / 60),
                      static_cast<long long>(seconds % 60));
    }
    return text;
}

}  // namespace render
