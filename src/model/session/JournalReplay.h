// What a recovery journal would change in a tree: the one reading of a journal's entries that the
// editor's recovery and lexorium-cli recover share.
#pragma once

#include "model/session/JournalFormat.h"
#include "model/tree/ChildRows.h"

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

class TItem;

struct JournalReplay {
    // Each record's last text, in the order the records were first changed; only those that
    // differ from the record's text now, and without U+0000.
    std::vector<std::pair<ChildRows, std::u16string>> changes;
    // Records the journal names that the tree does not hold.
    size_t missing = 0;
};

JournalReplay PlanJournalReplay(const TItem& root, const JournalContents& contents);
