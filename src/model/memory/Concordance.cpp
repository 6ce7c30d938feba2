/*
 * Searches the pair and the memory files for one pattern and reports each match as a Hit, which
 * holds indices and no text. SearchPair covers one slice and returns where to resume, while
 * SearchFiles goes through the files in order and passes its hits to a callback. Source,
 * Translation and Record turn a Hit back into data, so it must be read against the same pair and
 * file list it was found in.
 */
#include "model/memory/Concordance.h"

#include <utility>

Concordance::Concordance(ConcordancePattern pattern, std::shared_ptr<const PairUnits> pair,
                         std::vector<std::shared_ptr<const MemoryFile>> files)
    : fPattern(std::move(pattern))
    , fPair(std::move(pair))
    , fFiles(std::move(files))
{
}

uint32_t Concordance::SearchPair(uint32_t from, uint32_t count, std::vector<Hit>& hits) const
{
    const uint32_t size = PairSize();
    // Returning size ends a caller's slice loop at once. Without a pair size is 0, so this also
    // returns before fPair is dereferenced.
    if (fPattern.Empty() || from >= size)
        return size;
    // Comparing the remainder avoids overflow in from + count: with size 100, from 90 and count
    // UINT32_MAX, end is 100.
    const uint32_t end = size - from > count ? from + count : size;
    for (uint32_t unit = from; unit < end; ++unit) {
        const std::optional<std::u16string_view> translation = fPair->Translation(unit);
        if (translation && (fPattern.FoundIn(fPair->Source(unit)) || fPattern.FoundIn(*translation)))
            hits.push_back({Hit::kPair, unit});
    }
    return end;
}

bool Concordance::SearchFiles(const std::atomic<bool>& cancel,
                              const std::function<void(std::vector<Hit>)>& found) const
{
    if (fPattern.Empty())
        return true;
    std::vector<Hit> batch;
    // Counts on across files, so one batch can hold hits from several small files.
    uint32_t looked = 0;
    for (uint32_t file = 0; file < fFiles.size(); ++file) {
        const std::vector<TmxUnit>& units = fFiles[file]->document.units;
        for (uint32_t unit = 0; unit < units.size(); ++unit) {
            if (fPattern.FoundIn(units[unit].source) || fPattern.FoundIn(units[unit].target))
                batch.push_back({file, unit});
            if (++looked % kBatchUnits != 0)
                continue;
            if (cancel)
                return false;
            // The exchange leaves a known empty vector to fill next.
            if (!batch.empty())
                found(std::exchange(batch, {}));
        }
    }
    // Checked again for the units since the last full batch, so a cancelled search does not hand
    // over the remainder.
    if (cancel)
        return false;
    if (!batch.empty())
        found(std::move(batch));
    return true;
}

std::u16string_view Concordance::Source(Hit hit) const
{
    // kPair is UINT32_MAX, not a file index, so it must be ruled out before fFiles is indexed.
    if (hit.memory == Hit::kPair)
        return fPair->Source(hit.unit);
    return fFiles[hit.memory]->document.units[hit.unit].source;
}

std::u16string_view Concordance::Translation(Hit hit) const
{
    if (hit.memory == Hit::kPair)
        return fPair->Translation(hit.unit).value_or(std::u16string_view());
    return fFiles[hit.memory]->document.units[hit.unit].target;
}

const TItem* Concordance::Record(Hit hit) const
{
    return hit.memory == Hit::kPair ? &fPair->Record(hit.unit) : nullptr;
}
