// The entries appended but not yet written, at most one per record: a later text of a record
// replaces the one waiting, in its place. Not thread-safe; RecoveryJournal guards it.
#pragma once

#include "model/session/JournalFormat.h"

#include <string>
#include <unordered_map>
#include <vector>

class JournalQueue {
public:
    bool Empty() const { return fEntries.empty(); }
    void Put(std::u16string recordPath, std::u16string text, int64_t msecsSinceEpoch);
    // The waiting entries in the order their records first came; the queue is empty afterwards.
    std::vector<JournalEntry> Take();
    void Clear();

private:
    std::vector<JournalEntry> fEntries;
    std::unordered_map<std::u16string, size_t> fIndex;
};
