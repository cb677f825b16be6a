#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

// Storage for count pixels, left uninitialised for a caller that writes them all. Large
// blocks are offered to the kernel for huge pages: a decoded photograph is tens of
// megabytes, and faulting it in 4 KiB pages costs more than decoding it on some machines.
std::unique_ptr<std::uint32_t[]> AllocatePixels(std::size_t count);
