#include "model/format/StorableTree.h"

#include "model/format/DatFormat.h"
#include "model/format/Errors.h"
#include "model/paths/RecordPath.h"
#include "model/tree/TItem.h"
#include "model/tree/TreeWalk.h"

#include <optional>
#include <vector>

namespace {

bool HoldsNul(const WideText& text)
{
    // U+0000 ended every text the reader left in the file's bytes.
    if (text.InFile())
        return false;
    // No early exit and no bool, so that the compiler vectorizes the loop: a save looks at every
    // unit of the file, and a text that holds U+0000 is rare.
    unsigned nul = 0;
    for (char16_t unit : text.View())
        nul |= unit == 0;
    return nul != 0;
}

} // namespace

void RequireStorable(const TItem& root, const std::string& path)
{
    struct Open {
        const TItem* item;
        bool childrenWritten;
    };
    // The records from the root down to the one being looked at; the root's block is always written.
    std::vector<Open> chain;
    std::optional<UnstorableText::Field> found;
    std::vector<const TItem*> ancestors;
    WalkSubtree(
        root,
        [&](const TItem& item, const TItem* parent, size_t depth) {
            if (found)
                return;
            chain.resize(depth);
            if (!parent) {
                chain.push_back({&item, true});
                return;
            }
            const bool written = chain.back().childrenWritten;
            const bool carriesBlock = CarriesBlock(parent->FBlockKind, item.FItemType);
            chain.push_back({&item, written && carriesBlock});
            if (!written)
                return;
            if (HoldsNul(item.FName))
                found = UnstorableText::Field::Name;
            else if (!carriesBlock && HoldsNul(item.FText))
                found = UnstorableText::Field::Text;
            if (!found)
                return;
            for (size_t i = 1; i < chain.size(); ++i)
                ancestors.push_back(chain[i].item);
        },
        [](const TItem&, const TItem*) {});
    if (found)
        throw UnstorableText(path, FormatRecordPath(root, ancestors), *found);
}
