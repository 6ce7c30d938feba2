// Everything the suggestions draw on: the open pair (its units and their index) and the memory
// files in use (their units and indexes). A look-up has two halves so that the slow one can run
// away from the user interface thread: Look reads only what never changes (the sources and the
// indexes) and may run on any thread; Resolve reads the records' texts as they are now, on the
// thread that edits them, and makes the list the user sees.
#pragma once

#include "model/memory/MemoryIndex.h"
#include "model/memory/PairUnits.h"
#include "model/memory/TmxDocument.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TItem;

// A memory file in use: its name (the origin of its suggestions), its units and their index.
struct MemoryFile {
    std::string name;
    TmxDocument document;
    MemoryIndex index;
};

struct Suggestion {
    int score = 0;
    // The memory's source, which the user compares with the selected record's.
    std::u16string source;
    std::u16string translation;
    // The record it comes from (the open pair), or nullptr for a memory file's unit.
    const TItem* record = nullptr;
    // The memory file's name for a file's unit.
    std::string file;
};

class TranslationMemory {
public:
    // One raw hit of a look-up: which memory (kPair, or the index of a file), which unit, its score.
    struct Hit {
        static constexpr uint32_t kPair = UINT32_MAX;
        uint32_t memory;
        uint32_t unit;
        int score;
    };

    static constexpr size_t kShown = 5;
    static constexpr int kDefaultThreshold = 70;

    // The pair's units and index; nullptr index while it is still being built (files still help).
    void SetPair(std::shared_ptr<const PairUnits> units, std::shared_ptr<const MemoryIndex> index);
    void SetFiles(std::vector<std::shared_ptr<const MemoryFile>> files);

    // Every exact hit and the best near ones of source, over the pair and the files; reads only
    // sources and indexes: any thread, on a copy of this memory taken on the editing thread.
    std::vector<Hit> Look(std::u16string_view source, int threshold) const;
    // The list the user sees for the record selected: exact matches first, then the rest by score,
    // at most kShown; the selected record itself and untranslated records left out, the same
    // translation of the same source listed once; two exact matches of different translations
    // both listed.
    std::vector<Suggestion> Resolve(const std::vector<Hit>& hits, const TItem* selected) const;

    // For filling identical texts: the other records of the pair whose source is source exactly,
    // split into those still untranslated and those translated otherwise than as translation.
    struct Identical {
        std::vector<const TItem*> untranslated;
        size_t translatedOtherwise = 0;
    };
    Identical IdenticalSources(std::u16string_view source, std::u16string_view translation,
                               const TItem* selected) const;

private:
    std::shared_ptr<const PairUnits> fPairUnits;
    std::shared_ptr<const MemoryIndex> fPairIndex;
    std::vector<std::shared_ptr<const MemoryFile>> fFiles;
};
