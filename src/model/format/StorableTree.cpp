#include "StorableTree.h"

#include "DatFormat.h"
#include "Errors.h"
#include "RecordPath.h"
#include "TItem.h"
#include "TreeWalk.h"

#include <optional>
#include <vector>

namespace {

bool HoldsNul(std::u16string_view text)
{
    return text.find(u'\0') != std::u16string_view::npos;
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
