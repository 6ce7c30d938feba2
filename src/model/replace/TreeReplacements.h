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

    ReplaceStopped(Reason reason, ChildRows rows, std::string detail, size_t offset, char16_t unit);
    Reason reason() const { return fReason; }
    const ChildRows& rows() const { return fRows; }
    // PCRE2's words for GaveUp; the offending unit and its offset in the new text for Unstorable.
    const std::string& detail() const { return fDetail; }
    size_t offset() const { return fOffset; }
    char16_t unit() const { return fUnit; }

private:
    Reason fReason;
    ChildRows fRows;
    std::string fDetail;
    size_t fOffset;
    char16_t fUnit;
};

// Every item's own text in top's subtree, top included unless it is the root (topRows empty),
// one progress step per item. Throws ReplaceStopped.
TreeReplacements PlanReplacements(TItem& top, const ChildRows& topRows, const FindPattern& pattern,
                                  const ReplacementTemplate& replacement);
