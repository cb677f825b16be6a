#pragma once

#include <chrono>
#include <cstdint>
#include <ostream>

namespace render {

// The progress of a long run on one terminal line, redrawn in place: pictures done of the
// total, pictures per second and the time left.
class ProgressLine {
  public:
    explicit ProgressLine(std::ostream& out);

    void Show(std::int64_t done, std::int64_t total);
    // Ends the line, once something was shown.
    void Finish();

  private:
    std::ostream& out_;
    std::chrono::steady_clock::time_point start_;
    bool shown_ = false;
};

// "1:05" for 65 seconds, "2:03:20" from an hour on.
std::string FormatDuration(std::int64_t seconds);

}  // namespace render
