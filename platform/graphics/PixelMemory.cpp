#include "platform/graphics/PixelMemory.h"

#include <sys/mman.h>
#include <unistd.h>

namespace {

// Below this, 4 KiB pages cost little and huge pages would mostly hang past the block.
constexpr std::size_t kHugePageWorthwhile = std::size_t{4} << 20;

// Only a hint: where huge pages are off or unavailable, nothing changes.
void AdviseHugePages(void* block, std::size_t bytes) {
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto start = reinterpret_cast<std::uintptr_t>(block);
    const std::uintptr_t first = (start + page - 1) & ~(page - 1);
    const std::uintptr_t end = (start + bytes) & ~(page - 1);
    if (end > first) {
        madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
    }
}

}  // namespace

std::unique_ptr<std::uint32_t[]> AllocatePixels(std::size_t count) {
    auto pixels = std::make_unique_for_overwrite<std::uint32_t[]>(count);
    const std::size_t bytes = count * sizeof(std::uint32_t);
    if (bytes >= kHugePageWorthwhile) {
        AdviseHugePages(pixels.get(), bytes);
    }
    return pixels;
}
