// Memory taken from the system in a few large blocks and handed out in pieces that are never
// returned one by one: all of it goes when the arena does. A piece's memory is not initialised.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class Arena {
public:
    // alignment: a power of two, at most that of std::max_align_t.
    void* Allocate(size_t bytes, size_t alignment)
    {
        const size_t padding = -reinterpret_cast<uintptr_t>(fNext) & (alignment - 1);
        if (fNext && bytes + padding <= static_cast<size_t>(fEnd - fNext)) {
            fNext += padding;
            return std::exchange(fNext, fNext + bytes);
        }
        return AllocateInNewBlock(bytes);
    }

private:
    void* AllocateInNewBlock(size_t bytes);

    std::vector<std::unique_ptr<std::byte[]>> fBlocks;
    std::byte* fNext = nullptr;
    std::byte* fEnd = nullptr;
    // Blocks double up to a limit, so that a small tree takes little and a large one a few blocks.
    size_t fNextBlockBytes = 64 * 1024;
};
