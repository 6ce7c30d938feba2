// The checks of every record of a tree, each text against its record's text in the reference
// when one is matched: one walk for the editor's marks and for lexorium-cli check.
#pragma once

#include "CharacterSet.h"
#include "TextChecks.h"

#include <functional>
#include <optional>
#include <span>
#include <string_view>

class ReferenceMatch;
class TItem;

// What the checks of one file compare with: the characters of the reference's texts, or of the
// tree's own as they are now when there is no reference; and whether the two files differ.
class FileCheckContext {
public:
    // match is the tree's match with reference, nullptr without one.
    FileCheckContext(const TItem& root, const TItem* reference, const ReferenceMatch* match, CheckSettings settings);

    const CheckContext& Context() const { return fContext; }
    // The reference's text of record, or nothing where the reference lacks it or there is none.
    std::optional<std::u16string_view> ReferenceText(const TItem& record) const;
    CheckSet Check(const TItem& record) const;
    std::vector<Finding> Describe(const TItem& record) const;

private:
    CharacterSet fCharacters;
    const ReferenceMatch* fMatch;
    CheckContext fContext;
};

struct FlaggedRecord {
    const TItem& record;
    // Its rows below the root, and the items from the root's child down to it.
    std::span<const uint32_t> rows;
    std::span<const TItem* const> ancestors;
    CheckSet failed;
};

// Calls flagged for every record below root that fails a check, in view order. Depth costs heap.
void CheckTree(const TItem& root, const FileCheckContext& checks,
               const std::function<void(const FlaggedRecord&)>& flagged);
