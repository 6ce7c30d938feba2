/*
 * Asks Linux to back a buffer with huge pages; elsewhere it does nothing.
 */
#include "model/tree/HugePages.h"

#include <cstdint>

#ifdef __linux__
#include <sys/mman.h>
#endif

void AdviseHugePages([[maybe_unused]] void* memory, [[maybe_unused]] size_t bytes)
{
#ifdef __linux__
    constexpr uintptr_t kHugePage = 2 * 1024 * 1024;
    // Rounded inwards to whole 2 MiB pages: a buffer from 1 MiB to 5 MiB is advised from 2 to 4.
    const uintptr_t begin = (reinterpret_cast<uintptr_t>(memory) + kHugePage - 1) & ~(kHugePage - 1);
    const uintptr_t end = (reinterpret_cast<uintptr_t>(memory) + bytes) & ~(kHugePage - 1);
    if (end > begin)
        ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#endif
}
