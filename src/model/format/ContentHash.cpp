/*
 * Feeds one streaming XXH3 state in file order, with fEnd counting the bytes hashed so far.
 */
#include "model/format/ContentHash.h"

#include <new>
#include <xxhash.h>

void ContentHash::FreeState::operator()(XXH3_state_s* state) const
{
    XXH3_freeState(state);
}

ContentHash::ContentHash()
    : fState(XXH3_createState())
{
    if (!fState)
        throw std::bad_alloc();
    XXH3_64bits_reset(fState.get());
}

void ContentHash::Add(int64_t offset, std::span<const uint8_t> bytes)
{
    const int64_t end = offset + static_cast<int64_t>(bytes.size());
    if (offset > fEnd || end <= fEnd)
        return;
    // With fEnd at 100, 50 bytes from offset 80 lose their first 20; the other 30 are hashed and
    // fEnd becomes 130.
    const std::span<const uint8_t> fresh = bytes.subspan(static_cast<size_t>(fEnd - offset));
    XXH3_64bits_update(fState.get(), fresh.data(), fresh.size());
    fEnd = end;
}

uint64_t ContentHash::Digest() const
{
    return XXH3_64bits_digest(fState.get());
}
