// The sources of one memory indexed for exact and near look-ups. Built once, in the background,
// and then only read: any thread may look up in it.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

class MemoryIndex {
public:
    struct Hit {
        uint32_t unit;
        int score;
    };

    // Indexes sources, unit i's source being sources[i]; the texts they view outlive the index.
    // Nothing when cancel is set before it is done.
    static std::optional<MemoryIndex> Build(std::vector<std::u16string_view> sources,
                                            const std::atomic<bool>* cancel = nullptr);

    uint32_t Size() const { return uint32_t(fSources.size()); }
    std::u16string_view Source(uint32_t unit) const { return fSources[unit]; }
    // The units whose source is exactly source, ascending.
    std::vector<uint32_t> Exact(std::u16string_view source) const;
    // The units whose source is not source but scores at least threshold against it (MatchScore),
    // best first (the lower unit first among equal scores) and at most limit of them. Only units
    // that share a token with source (SourceTokens.h) are scored, the few hundred sharing most.
    std::vector<Hit> Near(std::u16string_view source, int threshold, size_t limit) const;
    // What the index holds besides the texts.
    size_t MemoryBytes() const;

private:
    // The weights a near source may have.
    struct Window {
        uint32_t lightest;
        uint32_t heaviest;
    };

    // The units in window worth scoring against source, best first.
    void Candidates(std::u16string_view source, Window window, std::vector<uint32_t>& candidates) const;

    std::vector<std::u16string_view> fSources;
    // The sources' hashes ascending, and the unit of each, ascending among equal hashes.
    std::vector<uint64_t> fHashes;
    std::vector<uint32_t> fHashUnits;
    // Each unit's weight (ComparedWeight): a score is bounded by the two weights alone.
    std::vector<uint32_t> fWeights;
    // The units by their sources' tokens (SourceTokens.h), each token hashed to one of 2^fBucketBits
    // buckets: bucket b's units are fPostings[fOffsets[b]] up to fPostings[fOffsets[b + 1]], the
    // lightest first, so that a length window is one stretch of each.
    uint32_t fBucketBits = 0;
    std::vector<uint32_t> fOffsets;
    std::vector<uint32_t> fPostings;
};