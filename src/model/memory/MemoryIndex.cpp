#include "model/memory/MemoryIndex.h"

#include "model/memory/ComparedText.h"
#include "model/memory/SourceTokens.h"

#include <algorithm>
#include <bit>
#include <exception>
#include <numeric>
#include <thread>
#include <xxhash.h>

namespace {

constexpr uint32_t kCancelStride = 4096;
// Units scored per look-up: those that share the most words with the source, and then those
// that share the most characters.
constexpr size_t kWordCandidates = 240;
constexpr size_t kCharacterCandidates = 60;
// Postings a look-up visits at most, the rarest tokens first; the first token's always.
constexpr size_t kPostingBudget = 1 << 18;
// The build's parts: 2^8 of them.
constexpr uint32_t kPartBits = 8;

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

// Puts the units in order of their hashes, and in unit order among equal hashes: a counting sort
// by the hash's top bits (hashes spread evenly), then an insertion sort of each short run.
void SortByHash(const std::vector<uint64_t>& unitHashes, std::vector<uint64_t>& hashes, std::vector<uint32_t>& units)
{
    constexpr uint32_t kTopBits = 16;
    std::vector<uint32_t> starts((size_t(1) << kTopBits) + 1, 0);
    for (uint64_t hash : unitHashes)
        ++starts[(hash >> (64 - kTopBits)) + 1];
    std::partial_sum(starts.begin(), starts.end(), starts.begin());
    hashes.resize(unitHashes.size());
    units.resize(unitHashes.size());
    std::vector<uint32_t> next(starts.begin(), starts.end() - 1);
    for (uint32_t unit = 0; unit < unitHashes.size(); ++unit) {
        const uint32_t at = next[unitHashes[unit] >> (64 - kTopBits)]++;
        hashes[at] = unitHashes[unit];
        units[at] = unit;
    }
    // Units came in ascending, so equal hashes keep them so: the sort below is stable.
    for (size_t run = 0; run + 1 < starts.size(); ++run) {
        for (uint32_t i = starts[run] + 1; i < starts[run + 1]; ++i) {
            const uint64_t hash = hashes[i];
            const uint32_t unit = units[i];
            uint32_t j = i;
            for (; j > starts[run] && hashes[j - 1] > hash; --j) {
                hashes[j] = hashes[j - 1];
                units[j] = units[j - 1];
            }
            hashes[j] = hash;
            units[j] = unit;
        }
    }
}

// Threads for tokenizing: a few, when there are enough units to share.
uint32_t WorkersFor(uint32_t units)
{
    constexpr uint32_t kUnitsPerWorker = 1 << 16;
    return std::clamp<uint32_t>(std::min(std::thread::hardware_concurrency(), units / kUnitsPerWorker), 1, 4);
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
    std::vector<uint64_t> hashes(units);
    // Every token's (bucket, unit), put first into one of a few hundred parts by the bucket's top
    // bits, so that counting and placing them later touches one part's buckets at a time and stays
    // in the cache: placed straight into millions of buckets, each would miss it. Each worker has
    // parts of its own and takes a run of units, so a part's entries are in unit order worker by
    // worker.
    const uint32_t partBits = std::min<uint32_t>(kPartBits, bits);
    const uint32_t workers = WorkersFor(units);
    std::vector<std::vector<std::vector<uint64_t>>> parts(workers);
    size_t textUnits = 0;
    for (std::u16string_view source : index.fSources)
        textUnits += source.size();
    // About one token per word, and a word with its space takes some 6 to 8 units.
    const size_t partReserve = textUnits / 5 / workers >> partBits;
    std::vector<std::exception_ptr> failures(workers);
    const auto tokenize = [&](uint32_t worker) {
        try {
            std::vector<std::vector<uint64_t>>& own = parts[worker];
            own.resize(size_t(1) << partBits);
            for (std::vector<uint64_t>& part : own)
                part.reserve(partReserve);
            std::vector<uint64_t> tokens;
            const auto first = uint32_t(uint64_t(units) * worker / workers);
            const auto last = uint32_t(uint64_t(units) * (worker + 1) / workers);
            for (uint32_t unit = first; unit < last; ++unit) {
                if ((unit - first) % kCancelStride == 0 && Cancelled(cancel))
                    return;
                const std::u16string_view source = index.fSources[unit];
                hashes[unit] = HashOf(source);
                tokens.clear();
                index.fWeights[unit] = IndexTokens(source, tokens);
                // A token twice in a unit counts twice in a look-up: rare, and cheaper than a sort.
                for (uint64_t token : tokens) {
                    const uint64_t bucket = token >> (64 - bits);
                    own[bucket >> (bits - partBits)].push_back(bucket << 32 | unit);
                }
            }
        } catch (...) {
            failures[worker] = std::current_exception();
        }
    };
    {
        std::vector<std::jthread> helpers;
        for (uint32_t worker = 1; worker < workers; ++worker)
            helpers.emplace_back(tokenize, worker);
        tokenize(0);
    }
    for (const std::exception_ptr& failure : failures) {
        if (failure)
            std::rethrow_exception(failure);
    }
    if (Cancelled(cancel))
        return std::nullopt;

    SortByHash(hashes, index.fHashes, index.fHashUnits);
    hashes = {};
    if (Cancelled(cancel))
        return std::nullopt;

    std::vector<uint32_t>& offsets = index.fOffsets;
    offsets.assign((size_t(1) << bits) + 1, 0);
    for (const auto& own : parts) {
        for (const std::vector<uint64_t>& part : own) {
            for (uint64_t entry : part)
                ++offsets[(entry >> 32) + 1];
        }
    }
    std::partial_sum(offsets.begin(), offsets.end(), offsets.begin());
    index.fPostings.resize(offsets.back());
    // Each part fills its buckets in unit order: every bucket lists its units ascending.
    const size_t bucketsPerPart = size_t(1) << (bits - partBits);
    std::vector<uint32_t> next(bucketsPerPart);
    for (size_t part = 0; part < (size_t(1) << partBits); ++part) {
        const size_t first = part * bucketsPerPart;
        std::copy(offsets.begin() + ptrdiff_t(first), offsets.begin() + ptrdiff_t(first + bucketsPerPart), next.begin());
        for (auto& own : parts) {
            for (uint64_t entry : own[part])
                index.fPostings[next[(entry >> 32) - first]++] = uint32_t(entry);
            own[part] = {};
        }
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

    // Each token's units, the rarest token first.
    struct Stretch {
        const uint32_t* begin;
        const uint32_t* end;
        bool ofWords;
    };
    thread_local std::vector<Stretch> stretches;
    stretches.clear();
    for (const auto* tokens : {&wordTokens, &characterTokens}) {
        for (uint64_t bucket : *tokens) {
            const uint32_t* begin = fPostings.data() + fOffsets[bucket];
            const uint32_t* end = fPostings.data() + fOffsets[bucket + 1];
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
            const uint32_t weight = fWeights[*unit];
            if (weight < window.lightest || weight > window.heaviest)
                continue;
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
