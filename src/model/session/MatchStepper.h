// The records whose own text matched the last find, in view order, and the stepping from one to
// the next. A match edited so that it no longer matches drops out of the stepping and the count
// until it matches again. Each step and each edit costs a binary search over the matches, never a
// walk over the tree; a match that drops out or comes back also moves the live ones after it.
//
// Memory: the rows of every match of the find and 12 bytes per match.
#pragma once

#include "model/tree/ChildRows.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class MatchStepper {
public:
    struct Step {
        // Its place among the live matches, counted from 0.
        size_t match;
        bool forward;
        // The step went past the last match to the first, or past the first to the last.
        bool wrapped;
    };

    // Forgets the matches and the pattern: no find done.
    void Clear();
    // A find for the upper-cased pattern begins, whose matches follow; the last find's are gone.
    void Start(std::u16string pattern);
    // A match of the find under way; they come in view order.
    void Add(const ChildRows& rows);
    // The find has ended and Add has seen all its matches.
    void Complete() { fComplete = true; }

    // The record at rows now has text. A match of the find lives while text holds the find's
    // pattern by the find's rule; a record the find did not match stays out, whatever its text.
    // True when the record dropped out of the matches or came back.
    bool TextChanged(const ChildRows& rows, std::u16string_view text);

    bool HasFind() const { return fComplete; }
    // The live matches: those of the find whose text still matches.
    size_t Count() const { return fLive.size(); }
    std::span<const uint32_t> RowsOf(size_t match) const { return FoundRows(fLive[match]); }

    // The first live match after (or the last before) the selected record, going round at either
    // end; the first (or the last) of all with none selected. Needs Count() > 0.
    Step Next(const std::optional<ChildRows>& selected, bool forward);
    // The step Next took last, numbered as the live matches are now; none once that match is no
    // longer live, and none after the matches are forgotten.
    std::optional<Step> LastStep() const;

private:
    struct Stepped {
        uint32_t found;
        bool forward;
        bool wrapped;
    };

    // The rows of the find's found-th match, live or not.
    std::span<const uint32_t> FoundRows(size_t found) const;
    // The first of the find's matches at or after rows in view order.
    size_t LowerBound(std::span<const uint32_t> rows) const;

    std::vector<uint32_t> fRows;
    std::vector<size_t> fStarts;
    // The indices of the find's matches that still match, ascending.
    std::vector<uint32_t> fLive;
    std::u16string fPattern;
    std::u16string fBuffer;
    std::optional<Stepped> fLast;
    bool fComplete = false;
};
