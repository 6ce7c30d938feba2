/*
 * Starts a new block when the current one cannot hold a request; what was left of the old one
 * stays unused.
 */
#include "model/tree/Arena.h"

#include "model/tree/HugePages.h"

#include <algorithm>
#include <utility>

namespace {

constexpr size_t kLargestBlockBytes = 64 * 1024 * 1024;

} // namespace

void* Arena::AllocateInNewBlock(size_t bytes)
{
    // Blocks come from operator new[], aligned for any object.
    const size_t blockBytes = std::max(fNextBlockBytes, bytes);
    fBlocks.push_back(std::unique_ptr<std::byte[]>(new std::byte[blockBytes]));
    fNext = fBlocks.back().get();
    fEnd = fNext + blockBytes;
    // Doubles from 64 KiB up to 64 MiB; a larger request still gets a block of its own size.
    fNextBlockBytes = std::min(fNextBlockBytes * 2, kLargestBlockBytes);
    AdviseHugePages(fNext, blockBytes);
    return std::exchange(fNext, fNext + bytes);
}
