#include "model/memory/MemoryIndex.h"

#include "model/memory/ComparedText.h"
#include "model/memory/MatchScore.h"

#include <algorithm>
#include <xxhash.h>

namespace {

constexpr uint32_t kCancelStride = 4096;

uint64_t HashOf(std::u16string_view text)
{
    return XXH3_64bits(text.data(), text.size() * sizeof(char16_t));
}

bool Cancelled(const std::atomic<bool>* cancel)
{
    return cancel && cancel->load(std::memory_order_relaxed);
}

} // namespace

std::optional<MemoryIndex> MemoryIndex::Build(std::vector<std::u16string_view> sources,
                                              const std::atomic<bool>* cancel)
{
    MemoryIndex index;
    index.fSources = std::move(sources);
    index.fByHash.resize(index.fSources.size());
    for (uint32_t unit = 0; unit < index.Size(); ++unit) {
        if (unit % kCancelStride == 0 && Cancelled(cancel))
            return std::nullopt;
        index.fByHash[unit] = {HashOf(index.fSources[unit]), unit};
    }
    std::sort(index.fByHash.begin(), index.fByHash.end(), [](const Keyed& a, const Keyed& b) {
        return a.hash != b.hash ? a.hash < b.hash : a.unit < b.unit;
    });
    if (Cancelled(cancel))
        return std::nullopt;
    return index;
}

std::vector<uint32_t> MemoryIndex::Exact(std::u16string_view source) const
{
    const uint64_t hash = HashOf(source);
    auto at = std::lower_bound(fByHash.begin(), fByHash.end(), hash,
                               [](const Keyed& keyed, uint64_t wanted) { return keyed.hash < wanted; });
    std::vector<uint32_t> units;
    for (; at != fByHash.end() && at->hash == hash; ++at) {
        if (fSources[at->unit] == source)
            units.push_back(at->unit);
    }
    return units;
}

std::vector<MemoryIndex::Hit> MemoryIndex::Near(std::u16string_view source, int threshold, size_t limit) const
{
    std::vector<Hit> hits;
    for (uint32_t unit = 0; unit < Size(); ++unit) {
        if (fSources[unit] == source)
            continue;
        if (const auto score = MatchScoreAtLeast(source, fSources[unit], threshold))
            hits.push_back({unit, *score});
    }
    std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) { return a.score > b.score; });
    if (hits.size() > limit)
        hits.resize(limit);
    return hits;
}

size_t MemoryIndex::MemoryBytes() const
{
    return fSources.capacity() * sizeof(std::u16string_view) + fByHash.capacity() * sizeof(Keyed);
}
