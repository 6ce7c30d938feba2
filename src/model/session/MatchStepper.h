// The records whose own text matched the last find, in view order, and the stepping from one to
// the next. Each step costs a binary search over the matches, never a walk over the tree.
#pragma once

#include "ChildRows.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

class MatchStepper {
public:
    struct Step {
        size_t match;
        bool forward;
        // The step went past the last match to the first, or past the first to the last.
        bool wrapped;
    };

    // Forgets the matches: no find done, or one under way whose matches follow.
    void Clear();
    // A match of the find under way; they come in view order.
    void Add(const ChildRows& rows);
    // The find has ended and Add has seen all its matches.
    void Complete() { fComplete = true; }

    bool HasFind() const { return fComplete; }
    size_t Count() const { return fStarts.size(); }
    std::span<const uint32_t> RowsOf(size_t match) const;

    // The first match after (or the last before) the selected record, going round at either end;
    // the first (or the last) of all with none selected. Needs Count() > 0.
    Step Next(const std::optional<ChildRows>& selected, bool forward);
    // The step Next took last, while the matches last.
    const std::optional<Step>& LastStep() const { return fLast; }

private:
    std::vector<uint32_t> fRows;
    std::vector<size_t> fStarts;
    std::optional<Step> fLast;
    bool fComplete = false;
};
