/*
 * Finds translations of a source text in the open pair and the memory files, in two steps joined
 * by plain memory, unit and score numbers. Look gathers hits memory by memory from the indexes;
 * Resolve sorts them, checks each against the units held now and copies out the texts to show.
 * IdenticalSources stands apart and asks the pair alone. SetPair and SetFiles swap shared
 * pointers, so a copy of the object keeps the units and indexes it was taken with.
 */
#include "model/memory/TranslationMemory.h"

#include "model/tree/TItem.h"

#include <algorithm>
#include <cstdint>

namespace {

// Near hits asked of each memory: every one the index scores, so that in a pair still mostly
// untranslated the few translated records are not crowded out before Resolve drops the rest.
constexpr size_t kNearPerMemory = SIZE_MAX;

// Exact matches get a fixed 100, near ones the index's own score. A unit that came back from both
// calls would be added twice here; Resolve's check for listed texts drops the second.
void AddHits(std::vector<TranslationMemory::Hit>& hits, uint32_t memory, const MemoryIndex& index,
             std::u16string_view source, int threshold)
{
    for (uint32_t unit : index.Exact(source))
        hits.push_back({memory, unit, 100});
    for (const MemoryIndex::Hit& hit : index.Near(source, threshold, kNearPerMemory))
        hits.push_back({memory, hit.unit, hit.score});
}

// The pair first, then the files in their order.
uint32_t Rank(uint32_t memory)
{
    // The pair ranks 0, file 0 ranks 1, file 1 ranks 2, and so on.
    return memory == TranslationMemory::Hit::kPair ? 0 : memory + 1;
}

} // namespace

void TranslationMemory::SetPair(std::shared_ptr<const PairUnits> units, std::shared_ptr<const MemoryIndex> index)
{
    fPairUnits = std::move(units);
    fPairIndex = std::move(index);
}

void TranslationMemory::SetFiles(std::vector<std::shared_ptr<const MemoryFile>> files)
{
    fFiles = std::move(files);
}

std::vector<TranslationMemory::Hit> TranslationMemory::Look(std::u16string_view source, int threshold) const
{
    std::vector<Hit> hits;
    if (fPairUnits && fPairIndex)
        AddHits(hits, Hit::kPair, *fPairIndex, source, threshold);
    for (uint32_t file = 0; file < fFiles.size(); ++file)
        AddHits(hits, file, fFiles[file]->index, source, threshold);
    return hits;
}

std::vector<Suggestion> TranslationMemory::Resolve(const std::vector<Hit>& hits, const TItem* selected) const
{
    std::vector<Hit> ordered = hits;
    // With score and memory equal, the stable sort keeps the order in which Look added the hits.
    // Of two hits with the same texts the earlier one is listed, so this order also decides which
    // origin the user sees.
    std::stable_sort(ordered.begin(), ordered.end(), [](const Hit& a, const Hit& b) {
        return a.score != b.score ? a.score > b.score : Rank(a.memory) < Rank(b.memory);
    });
    std::vector<Suggestion> shown;
    const auto listed = [&shown](std::u16string_view source, std::u16string_view translation) {
        return std::any_of(shown.begin(), shown.end(), [&](const Suggestion& suggestion) {
            return suggestion.source == source && suggestion.translation == translation;
        });
    };
    for (const Hit& hit : ordered) {
        // Counts what is listed, not the hits tried, so a skipped hit takes no place from a later
        // one.
        if (shown.size() == kShown)
            break;
        // Hits found before the memory changed may name units it no longer has.
        if (hit.memory == Hit::kPair) {
            if (!fPairUnits || hit.unit >= fPairUnits->Size())
                continue;
            const TItem& record = fPairUnits->Record(hit.unit);
            const auto translation = fPairUnits->Translation(hit.unit);
            const std::u16string_view source = fPairUnits->Source(hit.unit);
            if (&record == selected || !translation || listed(source, *translation))
                continue;
            // The texts are copied, but the record stays a pointer, good only while that record
            // exists.
            shown.push_back({hit.score, std::u16string(source), std::u16string(*translation), &record, {}});
        } else {
            if (hit.memory >= fFiles.size() || hit.unit >= fFiles[hit.memory]->document.units.size())
                continue;
            const MemoryFile& file = *fFiles[hit.memory];
            const TmxUnit& unit = file.document.units[hit.unit];
            if (listed(unit.source, unit.target))
                continue;
            shown.push_back({hit.score, unit.source, unit.target, nullptr, file.name});
        }
    }
    return shown;
}

TranslationMemory::Identical TranslationMemory::IdenticalSources(std::u16string_view source,
                                                                 std::u16string_view translation,
                                                                 const TItem* selected) const
{
    Identical identical;
    if (!fPairUnits)
        return identical;
    // A record already translated as given falls in neither group, as there is nothing to fill or
    // to report.
    const auto take = [&](uint32_t unit) {
        const TItem& record = fPairUnits->Record(unit);
        if (&record == selected)
            return;
        const auto own = fPairUnits->Translation(unit);
        if (!own)
            identical.untranslated.push_back(&record);
        else if (*own != translation)
            ++identical.translatedOtherwise;
    };
    if (fPairIndex) {
        // These unit numbers go to Record without a range check, so the index must be one built
        // over the units set with it.
        for (uint32_t unit : fPairIndex->Exact(source))
            take(unit);
        return identical;
    }
    // While the index is being built, a scan over the sources gives the same answer.
    for (uint32_t unit = 0; unit < fPairUnits->Size(); ++unit) {
        if (fPairUnits->Source(unit) == source)
            take(unit);
    }
    return identical;
}
