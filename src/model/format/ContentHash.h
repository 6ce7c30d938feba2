// The XXH3-64 hash of a file's bytes from its start, fed with the windows its reads fetch. The
// windows may repeat and overlap: each byte is hashed once, when it extends the bytes hashed so
// far; a window past a gap is not hashed, and whoever finishes reads on from End().
#pragma once

#include <cstdint>
#include <memory>
#include <span>

struct XXH3_state_s;

class ContentHash {
public:
    ContentHash();

    // bytes: the file's, from offset on.
    void Add(int64_t offset, std::span<const uint8_t> bytes);
    // The file's first End() bytes are hashed.
    int64_t End() const { return fEnd; }
    uint64_t Digest() const;

private:
    struct FreeState {
        void operator()(XXH3_state_s* state) const;
    };

    std::unique_ptr<XXH3_state_s, FreeState> fState;
    int64_t fEnd = 0;
};
