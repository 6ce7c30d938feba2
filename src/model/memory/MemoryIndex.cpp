#include "model/memory/MemoryIndex.h"

#include "model/memory/ComparedText.h"
#include "model/memory/SourceTokens.h"

#include <algorithm>
#include <bit>
#include <numeric>
#include <xxhash.h>

namespace {

constexpr uint32_t kCancelStride = 4096;
// Units scored per look-up: those that share the most words with the source, and then those
// that share the most characters.
constexpr size_t kWordCandidates = 240;
constexpr size_t kCharacterCandidates = 60;
// Postings a look-up visits at most, the rarest tokens first; the first token's always.
constexpr size_t kPostingBudget = 1 << 18;

uint64_t HashOf(std::u16string_view text)
{
    return XXH3_64bits(text.data(), text.size() * sizeof(char16_t));
}

bool Cancelled(const std::atomic<bool>* cancel)
{
    return cancel && cancel->load(std::memory_order_relaxed);
}

// About two buckets per unit: a rare token seldom shares its bucket with a frequent one.
uint32_t BucketBits(size_t units)
{
    return std::max<uint32_t>(10, uint32_t(std::bit_width(units)) + 1);
}

// The distinct buckets of tokens, ascending.
void ToBuckets(std::vector<uint64_t>& tokens, uint32_t bits)
{
    for (uint64_t& token : tokens)
        token >>= 64 - bits;
    std::sort(tokens.begin(), tokens.end());
    tokens.erase(std::unique(tokens.begin(), tokens.end()), tokens.end());
}

// What sharing a token found in that many units says: a token most units hold says little.
uint32_t RarityOf(size_t units)
{
    return 1024 / uint32_t(std::bit_width(units));
}

} // namespace

std::optional<MemoryIndex> MemoryIndex::Build(std::vector<std::u16string_view> sources,
                                              const std::atomic<bool>* cancel)
{
    MemoryIndex index;
    index.fSources = std::move(sources);
    const uint32_t units = index.Size();
    const uint32_t bits = BucketBits(units);
    index.fBucketBits = bits;
    index.fWeights.resize(units);
    std::vector<std::pair<uint64_t, uint32_t>> byHash(units);
    // Each unit's buckets, kept from the count to the fill: tokenizing twice would cost more.
    std::vector<uint32_t> unitBuckets;
    std::vector<uint32_t> unitStarts(size_t(units) + 1, 0);
    std::vector<uint32_t> counts((size_t(1) << bits) + 1, 0);
    std::vector<uint64_t> tokens;
    for (uint32_t unit = 0; unit < units; ++unit) {
        if (unit % kCancelStride == 0 && Cancelled(cancel))
            return std::nullopt;
        const std::u16string_view source = index.fSources[unit];
        byHash[unit] = {HashOf(source), unit};
        index.fWeights[unit] = ComparedWeight(source);
        tokens.clear();
        IndexTokens(source, index.fWeights[unit], tokens);
        ToBuckets(tokens, bits);
        for (uint64_t bucket : tokens) {
            unitBuckets.push_back(uint32_t(bucket));
            ++counts[bucket + 1];
        }
        unitStarts[unit + 1] = uint32_t(unitBuckets.size());
    }

    std::sort(byHash.begin(), byHash.end());
    index.fHashes.resize(units);
    index.fHashUnits.resize(units);
    for (uint32_t i = 0; i < units; ++i) {
        index.fHashes[i] = byHash[i].first;
        index.fHashUnits[i] = byHash[i].second;
    }
    byHash = {};
    if (Cancelled(cancel))
        return std::nullopt;

    std::partial_sum(counts.begin(), counts.end(), counts.begin());
    index.fOffsets = counts;
    std::vector<uint32_t> lightestFirst(units);
    std::iota(lightestFirst.begin(), lightestFirst.end(), 0u);
    std::stable_sort(lightestFirst.begin(), lightestFirst.end(),
                     [&index](uint32_t a, uint32_t b) { return index.fWeights[a] < index.fWeights[b]; });
    index.fPostings.resize(unitBuckets.size());
    std::vector<uint32_t>& next = counts;
    for (uint32_t unit : lightestFirst) {
        for (uint32_t i = unitStarts[unit]; i < unitStarts[unit + 1]; ++i)
            index.fPostings[next[unitBuckets[i]]++] = unit;
    }
    if (Cancelled(cancel))
        return std::nullopt;
    return index;
}

std::vector<uint32_t> MemoryIndex::Exact(std::u16string_view source) const
{
    const uint64_t hash = HashOf(source);
    std::vector<uint32_t> units;
    for (auto at = std::lower_bound(fHashes.begin(), fHashes.end(), hash); at != fHashes.end() && *at == hash; ++at) {
        const uint32_t unit = fHashUnits[size_t(at - fHashes.begin())];
        if (fSources[unit] == source)
            units.push_back(unit);
    }
    return units;
}

std::vector<MemoryIndex::Hit> MemoryIndex::Near(std::u16string_view source, int threshold, size_t limit) const
{
    // Only a source of the same code units scores 100, and that one is exact.
    if (limit == 0 || threshold > 99 || Size() == 0)
        return {};
    threshold = std::max(threshold, 0);
    thread_local ComparedText query;
    thread_local ComparedText candidate;
    query.Assign(source);
    // A score of threshold needs the lighter text to weigh at least threshold % of the heavier.
    const uint64_t weight = query.TotalWeight();
    const Window window{uint32_t(weight * uint64_t(threshold) / 100),
                        threshold == 0 ? UINT32_MAX
                                       : uint32_t(std::min<uint64_t>(UINT32_MAX, weight * 100 / uint64_t(threshold)))};
    thread_local std::vector<uint32_t> candidates;
    Candidates(source, window, candidates);

    std::vector<Hit> hits;
    int least = threshold;
    const auto better = [](const Hit& a, const Hit& b) { return a.score != b.score ? a.score > b.score : a.unit < b.unit; };
    for (uint32_t unit : candidates) {
        if (fSources[unit] == source)
            continue;
        candidate.Assign(fSources[unit]);
        const auto score = ComparedScoreAtLeast(query, candidate, least);
        if (!score)
            continue;
        hits.push_back({unit, *score});
        // Once limit units are found, only those as good as the worst of them still count.
        if (hits.size() >= limit) {
            std::nth_element(hits.begin(), hits.begin() + ptrdiff_t(limit - 1), hits.end(), better);
            least = std::max(least, hits[limit - 1].score);
        }
    }
    std::sort(hits.begin(), hits.end(), better);
    if (hits.size() > limit)
        hits.resize(limit);
    return hits;
}

void MemoryIndex::Candidates(std::u16string_view source, Window window, std::vector<uint32_t>& candidates) const
{
    thread_local std::vector<uint64_t> wordTokens;
    thread_local std::vector<uint64_t> characterTokens;
    wordTokens.clear();
    characterTokens.clear();
    LookUpTokens(source, window.lightest, wordTokens, characterTokens);
    ToBuckets(wordTokens, fBucketBits);
    ToBuckets(characterTokens, fBucketBits);

    // Each token's units in the window, the rarest token first.
    struct Stretch {
        const uint32_t* begin;
        const uint32_t* end;
        bool ofWords;
    };
    thread_local std::vector<Stretch> stretches;
    stretches.clear();
    const auto lighter = [this](uint32_t unit, uint32_t bound) { return fWeights[unit] < bound; };
    const auto heavier = [this](uint32_t bound, uint32_t unit) { return bound < fWeights[unit]; };
    for (const auto* tokens : {&wordTokens, &characterTokens}) {
        for (uint64_t bucket : *tokens) {
            const uint32_t* begin = std::lower_bound(fPostings.data() + fOffsets[bucket],
                                                     fPostings.data() + fOffsets[bucket + 1], window.lightest, lighter);
            const uint32_t* end = std::upper_bound(begin, fPostings.data() + fOffsets[bucket + 1], window.heaviest, heavier);
            if (begin != end)
                stretches.push_back({begin, end, tokens == &wordTokens});
        }
    }
    std::sort(stretches.begin(), stretches.end(),
              [](const Stretch& a, const Stretch& b) { return a.end - a.begin < b.end - b.begin; });

    // What each unit shares with the source, the rarer a token the more it counts: what its words
    // share in the high half, what its characters share in the low one.
    thread_local std::vector<uint64_t> shared;
    thread_local std::vector<uint32_t> met;
    if (shared.size() < Size())
        shared.resize(Size(), 0);
    met.clear();
    size_t visited = 0;
    for (const Stretch& stretch : stretches) {
        const auto length = size_t(stretch.end - stretch.begin);
        if (visited > 0 && visited + length > kPostingBudget)
            break;
        visited += length;
        const uint64_t rarity = uint64_t(RarityOf(length)) << (stretch.ofWords ? 32 : 0);
        for (const uint32_t* unit = stretch.begin; unit != stretch.end; ++unit) {
            if (shared[*unit] == 0)
                met.push_back(*unit);
            shared[*unit] += rarity;
        }
    }

    // The units sharing most words, then those sharing most characters: a short text's near
    // sources may share no word whole.
    candidates.clear();
    const auto take = [&](auto part, size_t most) {
        const auto more = [&part](uint32_t a, uint32_t b) {
            return part(shared[a]) != part(shared[b]) ? part(shared[a]) > part(shared[b]) : a < b;
        };
        const size_t count = std::min(met.size(), most);
        std::partial_sort(met.begin(), met.begin() + ptrdiff_t(count), met.end(), more);
        size_t taken = 0;
        while (taken < count && part(shared[met[taken]]) > 0)
            ++taken;
        candidates.insert(candidates.end(), met.begin(), met.begin() + ptrdiff_t(taken));
        for (size_t i = 0; i < taken; ++i)
            shared[met[i]] = 0;
        met.erase(met.begin(), met.begin() + ptrdiff_t(taken));
    };
    take([](uint64_t sharedOf) { return sharedOf >> 32; }, kWordCandidates);
    take([](uint64_t sharedOf) { return sharedOf & UINT32_MAX; }, kCharacterCandidates);
    for (uint32_t unit : met)
        shared[unit] = 0;
}

size_t MemoryIndex::MemoryBytes() const
{
    return fSources.capacity() * sizeof(std::u16string_view) + fHashes.capacity() * sizeof(uint64_t)
        + fHashUnits.capacity() * sizeof(uint32_t) + fWeights.capacity() * sizeof(uint32_t)
        + fOffsets.capacity() * sizeof(uint32_t) + fPostings.capacity() * sizeof(uint32_t);
}
