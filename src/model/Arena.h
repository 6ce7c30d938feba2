// Memory taken from the system in a few large blocks and handed out in pieces that are never
// returned one by one: all of it goes when the arena does. A piece's memory is not initialised.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

class Arena {
public:
    void* Allocate(size_t bytes, size_t alignment);

private:
    std::vector<std::unique_ptr<std::byte[]>> fBlocks;
    std::byte* fNext = nullptr;
    std::byte* fEnd = nullptr;
    // Blocks double up to a limit, so that a small tree takes little and a large one a few blocks.
    size_t fNextBlockBytes = 64 * 1024;
};
