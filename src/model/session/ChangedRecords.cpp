/*
 * Keeps two indexes in step: a map ordered by rows that owns the loaded texts, and a hash from
 * item to its entry there. The hash holds map iterators, which stay valid while other entries come
 * and go, so a record must enter and leave both together.
 */
#include "model/session/ChangedRecords.h"

#include "model/tree/TItem.h"
#include "model/tree/ViewOrderStepper.h"

#include <algorithm>

void ChangedRecords::TextChanging(const TItem& item, const ChildRows& rows,
                                  std::u16string_view text)
{
    const auto known = fByItem.find(&item);
    if (known == fByItem.end()) {
        if (item.FText.View() == text)
            return;
        // Takes the item's present text as the loaded one, so the call must come before the new
        // text is assigned.
        const auto [added, _] = fByRows.emplace(rows, Changed{&item, std::u16string(item.FText)});
        fByItem.emplace(&item, added);
        return;
    }
    if (known->second->second.loaded == text) {
        // Erased first, while known still holds the iterator.
        fByRows.erase(known->second);
        fByItem.erase(known);
    }
}

void ChangedRecords::Clear()
{
    fByItem.clear();
    fByRows.clear();
}

std::vector<ChildRows> ChangedRecords::AllRows() const
{
    std::vector<ChildRows> rows;
    rows.reserve(fByRows.size());
    for (const auto& [at, _] : fByRows)
        rows.push_back(at);
    return rows;
}

const std::u16string* ChangedRecords::LoadedText(const TItem& item) const
{
    const auto known = fByItem.find(&item);
    return known == fByItem.end() ? nullptr : &known->second->second.loaded;
}

bool ChangedRecords::HoldsChanged(const ChildRows& rows) const
{
    // Rows below the branch follow its own rows directly in order, all starting with them.
    const auto below = fByRows.upper_bound(rows);
    // For rows {2}, a next entry {2, 0} counts; {3} is too short and {3, 0} starts differently.
    return below != fByRows.end() && below->first.size() > rows.size()
        && std::equal(rows.begin(), rows.end(), below->first.begin());
}

std::optional<ChangedRecords::Step> ChangedRecords::Next(const ChildRows& rows, bool forward) const
{
    const auto step = StepInViewOrder(fByRows, &rows, forward);
    if (!step)
        return std::nullopt;
    return Step{step->at->first, step->index, step->wrapped};
}
