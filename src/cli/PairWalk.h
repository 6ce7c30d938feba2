// The records of a file beside their reference's records (the original language), for the
// commands that treat the two as a translation pair: a record's source is its reference's text.
#pragma once

#include "model/tree/ChildRows.h"
#include "model/tree/TItem.h"

#include <functional>
#include <string_view>

class ReferenceMatch;

struct PairVisit {
    TItem& record;
    // The reference's record of the same path, or nullptr.
    const TItem* reference;
    // Where the record sits, from the root's child down.
    const ChildRows& rows;

    std::u16string_view Source() const { return reference ? reference->FText.View() : std::u16string_view(); }
    // A text of its own, neither empty nor the source, for a source that is not empty.
    bool Translated() const { return !Source().empty() && !record.FText.empty() && record.FText.View() != Source(); }
    // Still to translate: the text is the source or empty.
    bool Untranslated() const { return !Source().empty() && !Translated(); }
};

// Every record below root in file order; depth costs heap, not call stack. match is of root.
void WalkPair(TItem& root, const ReferenceMatch& match, const std::function<void(const PairVisit&)>& visit);
