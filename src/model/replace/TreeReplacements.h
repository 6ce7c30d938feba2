// Replace all over a subtree: the new text of every record whose own text matches, worked out
// before any text changes, so that a refusal or a pattern PCRE2 gives up on changes nothing.
#pragma once

#include "model/replace/FindPattern.h"
#include "model/replace/ReplacementTemplate.h"
#include "model/tree/ChildRows.h"

#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

class TItem;

struct RecordReplacement {
    // From the root.
    ChildRows rows;
    std::u16string text;
    size_t count;
};

struct TreeReplacements {
    // In view order.
    std::vector<RecordReplacement> records;
    size_t count = 0;
};

// Why a replace all stopped, and at which record; nothing was changed.
class ReplaceStopped : public std::runtime_error {
public:
    enum class Reason { GaveUp, Unstorable };

    // PCRE2 gave up on the text at rows, or was stopped there.
    ReplaceStopped(const MatchGaveUp& cause, ChildRows rows);
    // The new text at rows would hold unit at offset.
    ReplaceStopped(ChildRows rows, size_t offset, char16_t unit);
    Reason reason() const { return fReason; }
    const ChildRows& rows() const { return fRows; }
    // For GaveUp: PCRE2's reason and its English words.
    MatchGaveUp::Reason gaveUp() const { return fGaveUp; }
    const std::string& detail() const { return fDetail; }
    // For Unstorable: the offending unit and its offset in the new text.
    size_t offset() const { return fOffset; }
    char16_t unit() const { return fUnit; }

private:
    Reason fReason;
    ChildRows fRows;
    MatchGaveUp::Reason fGaveUp = MatchGaveUp::Reason::Failed;
    std::string fDetail;
    size_t fOffset = 0;
    char16_t fUnit = 0;
};

// Every item's own text in top's subtree, top included unless it is the root (topRows empty),
// one progress step per item. Throws ReplaceStopped.
TreeReplacements PlanReplacements(TItem& top, const ChildRows& topRows, const FindPattern& pattern,
                                  const ReplacementTemplate& replacement);
