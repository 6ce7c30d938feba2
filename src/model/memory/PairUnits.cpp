/*
 * Collects the units in one pre-order walk with its own stack, so a deep tree does not deepen the
 * call stack. Units are numbered in walk order, and fRecords and fSources share that numbering.
 * The constructor then sorts the numbers by record address, which lets UnitOf find a record by
 * binary search.
 */
#include "model/memory/PairUnits.h"

#include "model/paths/ReferenceMatch.h"
#include "model/tree/TItem.h"

#include <algorithm>
#include <functional>
#include <numeric>

PairUnits::PairUnits(const TItem& edited, const ReferenceMatch& match)
{
    struct Frame {
        const TItem* item;
        size_t next;
    };
    std::vector<Frame> frames{{&edited, 0}};
    // The match knows each record by its place in pre-order: the walk looks nothing up.
    size_t place = 0;
    while (!frames.empty()) {
        Frame& frame = frames.back();
        if (frame.next == frame.item->Children().size()) {
            frames.pop_back();
            continue;
        }
        // next moves on before the push below, which may reallocate frames and end the life of the
        // frame reference.
        const TItem& record = *frame.item->Children()[frame.next++];
        // The root holds place 0. Records that yield no unit are counted too, or later places
        // would shift.
        const TItem* reference = match.ReferenceInPreOrder(++place);
        if (reference && !reference->FText.empty()) {
            fRecords.push_back(&record);
            fSources.push_back(reference->FText.View());
        }
        frames.push_back({&record, 0});
    }
    fByAddress.resize(fRecords.size());
    std::iota(fByAddress.begin(), fByAddress.end(), 0u);
    std::sort(fByAddress.begin(), fByAddress.end(), [this](uint32_t a, uint32_t b) {
        // std::less orders unrelated pointers, which a plain < need not; UnitOf must search by the
        // same order.
        return std::less<const TItem*>()(fRecords[a], fRecords[b]);
    });
}

std::optional<std::u16string_view> PairUnits::Translation(uint32_t unit) const
{
    const std::u16string_view text = fRecords[unit]->FText.View();
    if (!IsTranslation(text, fSources[unit]))
        return std::nullopt;
    return text;
}

std::optional<uint32_t> PairUnits::UnitOf(const TItem& record) const
{
    const auto found = std::lower_bound(fByAddress.begin(), fByAddress.end(), &record,
                                        [this](uint32_t unit, const TItem* wanted) {
                                            return std::less<const TItem*>()(fRecords[unit], wanted);
                                        });
    if (found == fByAddress.end() || fRecords[*found] != &record)
        return std::nullopt;
    return *found;
}

bool IsTranslation(std::u16string_view text, std::u16string_view source)
{
    return !text.empty() && !source.empty() && text != source;
}
