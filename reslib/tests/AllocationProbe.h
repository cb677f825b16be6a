#pragma once

#include <cstddef>

// Watches the sizes asked of operator new in this test program, so a test can show that a
// size read from a hostile file was refused before memory was reserved for it.
namespace allocprobe {

void Reset();
// The largest single request since the last Reset, in bytes.
std::size_t Largest();

// What no step of opening a library of a few hundred bytes may ask for at once.
constexpr std::size_t kHostileSize = std::size_t{64} << 20;

}  // namespace allocprobe
