#pragma once

#include <atomic>
#include <span>
#include <string>

namespace render {

// Runs decorrender with its arguments (without the program name): help goes to standard
// output, the progress line and messages as "decorrender: MESSAGE" to standard error.
// A run of every design stops early when stop becomes true. Returns the exit status.
int RunDecorRender(std::span<const std::string> arguments, const std::atomic<bool>& stop);

}  // namespace render
