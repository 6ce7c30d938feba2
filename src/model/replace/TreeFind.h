// "Найти далее" over a subtree: the next match in view order from a place in one record's text,
// going round to the subtree's start once.
#pragma once

#include "model/replace/FindPattern.h"
#include "model/tree/ChildRows.h"

#include <cstddef>
#include <optional>

class TItem;

struct TreeMatch {
    ChildRows rows;
    size_t start;
    size_t end;
    // The search went past the subtree's end and on from its start.
    bool wrapped;
};

// Where a search starts: a record and an offset in its text; notEmptyAtOffset after an empty
// match there, which must not be found again.
struct FindStart {
    ChildRows rows;
    size_t offset = 0;
    bool notEmptyAtOffset = false;
};

// PCRE2 gave up on the text of the record at rows, or was stopped there.
class FindGaveUp : public MatchGaveUp {
public:
    FindGaveUp(const MatchGaveUp& cause, ChildRows rows)
        : MatchGaveUp(cause)
        , fRows(std::move(rows))
    {
    }
    const ChildRows& rows() const { return fRows; }

private:
    ChildRows fRows;
};

// The first match at or after from within the subtree at scope (every record when scope is
// empty: the root is no record), and before from once round; from outside the subtree starts at
// its first record. Throws FindGaveUp.
std::optional<TreeMatch> FindNextInTree(const TItem& root, const ChildRows& scope, const FindStart& from,
                                        const FindPattern& pattern);
