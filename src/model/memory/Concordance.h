// The concordance: where a word or a phrase stands in the sources and the translations of the open
// pair and of the memory files in use, so that a translator sees how it was translated before.
// The pair's units count only while translated, as they do for the suggestions.
//
// Two halves, for the threads: the files never change, so their half may run on any thread, in
// batches, until it is cancelled; the pair's translations are the records' texts as they are now,
// which only the thread that edits them may read, so the pair's half runs there a slice at a time
// and the caller lets the window go on between slices.
#pragma once

#include "model/memory/ConcordancePattern.h"
#include "model/memory/PairUnits.h"
#include "model/memory/TranslationMemory.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

class TItem;

class Concordance {
public:
    struct Hit {
        static constexpr uint32_t kPair = UINT32_MAX;
        // kPair, or the index of a file.
        uint32_t memory;
        uint32_t unit;

        bool operator==(const Hit&) const = default;
    };

    // How many of the files' units a batch looks at: small enough for the first rows to come at
    // once, large enough that handing a batch over costs nothing beside it.
    static constexpr uint32_t kBatchUnits = 32768;

    // pair may be nullptr: without a reference only the files are searched.
    Concordance(ConcordancePattern pattern, std::shared_ptr<const PairUnits> pair,
                std::vector<std::shared_ptr<const MemoryFile>> files);

    const ConcordancePattern& Pattern() const { return fPattern; }
    uint32_t PairSize() const { return fPair ? fPair->Size() : 0; }

    // The pair's units from from on, count of them at most, that hold the pattern in their source
    // or their translation, appended to hits; returns where the next slice begins (PairSize() at
    // the end). On the editing thread only.
    uint32_t SearchPair(uint32_t from, uint32_t count, std::vector<Hit>& hits) const;
    // The files' units that hold the pattern in their source or their target, handed to found a
    // batch at a time (batches without hits are not); false when cancel stopped it. Any thread.
    bool SearchFiles(const std::atomic<bool>& cancel, const std::function<void(std::vector<Hit>)>& found) const;

    std::u16string_view Source(Hit hit) const;
    // A pair's unit: the record's text as it is now, on the editing thread; empty once the record
    // is no longer translated.
    std::u16string_view Translation(Hit hit) const;
    // The record of a pair's unit, nullptr for a file's.
    const TItem* Record(Hit hit) const;
    // The name of the file of a file's unit.
    const std::string& FileName(Hit hit) const { return fFiles[hit.memory]->name; }

private:
    ConcordancePattern fPattern;
    std::shared_ptr<const PairUnits> fPair;
    std::vector<std::shared_ptr<const MemoryFile>> fFiles;
};
