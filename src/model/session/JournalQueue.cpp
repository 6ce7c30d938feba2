/*
 * Collects entries in a vector that keeps their order, with a map from record path to position;
 * both are emptied together, or positions would go stale.
 */
#include "model/session/JournalQueue.h"

#include <utility>

void JournalQueue::Put(std::u16string recordPath, std::u16string text, int64_t msecsSinceEpoch)
{
    // The map copies the path, so it can still be moved into the entry.
    const auto [place, added] = fIndex.try_emplace(recordPath, fEntries.size());
    if (added) {
        fEntries.push_back({std::move(recordPath), std::move(text), msecsSinceEpoch});
        return;
    }
    JournalEntry& waiting = fEntries[place->second];
    waiting.text = std::move(text);
    waiting.msecsSinceEpoch = msecsSinceEpoch;
}

std::vector<JournalEntry> JournalQueue::Take()
{
    fIndex.clear();
    return std::exchange(fEntries, {});
}

void JournalQueue::Clear()
{
    fIndex.clear();
    fEntries.clear();
}
