#include "model/tree/Arena.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace {

constexpr size_t kLargestBlockBytes = 64 * 1024 * 1024;

// A fresh process pays for every page it touches first, and for 4 KiB pages that is most of the
// time a large tree takes to build (a fault each); huge pages take a fault per 2 MiB.
void AdviseHugePages([[maybe_unused]] std::byte* block, [[maybe_unused]] size_t bytes)
{
#ifdef __linux__
    constexpr uintptr_t kHugePage = 2 * 1024 * 1024;
    const uintptr_t begin = (reinterpret_cast<uintptr_t>(block) + kHugePage - 1) & ~(kHugePage - 1);
    const uintptr_t end = (reinterpret_cast<uintptr_t>(block) + bytes) & ~(kHugePage - 1);
    // Only advice: where the system has no huge pages, the block keeps its small ones.
    if (end > begin)
        ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#endif
}

} // namespace

void* Arena::AllocateInNewBlock(size_t bytes)
{
    // Blocks come from operator new[], aligned for any object.
    const size_t blockBytes = std::max(fNextBlockBytes, bytes);
    fBlocks.push_back(std::unique_ptr<std::byte[]>(new std::byte[blockBytes]));
    fNext = fBlocks.back().get();
    fEnd = fNext + blockBytes;
    fNextBlockBytes = std::min(fNextBlockBytes * 2, kLargestBlockBytes);
    AdviseHugePages(fNext, blockBytes);
    return std::exchange(fNext, fNext + bytes);
}
