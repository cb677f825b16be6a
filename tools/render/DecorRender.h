#pragma once

#include <atomic>
#include <span>
#include <string>

namespace render {

// Runs decorrender with its arguments (without the program name): a command (render,
// verify, join, web; RenderRequest.h) or a command line without one that stands for it.
// Help goes to standard output, the progress line and messages as "decorrender: MESSAGE"
// to standard error.
// A run of every design stops early when stop becomes true. Returns the exit status.
int RunDecorRender(std::span<const std::string> arguments, const std::atomic<bool>& stop);

}  // namespace render
