/*
 * Pairs up the children of one block across three versions, using a name and its occurrence as the
 * key. MatchSiblings first tries a plain comparison of names in order and, if that holds, pairs by
 * position without counting. Otherwise it indexes theirs and base by step, walks ours, and weaves
 * in the records only theirs has. CountOccurrences later supplies the numbers the quick way left
 * at 0.
 */
#include "model/merge/SiblingTriples.h"

#include "model/tree/TItem.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

namespace {

// The name is a view of the record's own, so a step must not outlive that record or a change of
// its name.
struct Step {
    std::u16string_view name;
    uint32_t occurrence;
    bool operator==(const Step&) const = default;
};

struct StepHash {
    size_t operator()(const Step& step) const
    {
        return std::hash<std::u16string_view>()(step.name) * 31 + step.occurrence;
    }
};

using StepIndex = std::unordered_map<Step, uint32_t, StepHash>;

// Counts from 1 for each name: A, B, A gives 1, 1, 2. That leaves 0 free to mean not counted.
std::vector<uint32_t> Occurrences(const ItemList& children)
{
    std::unordered_map<std::u16string_view, uint32_t> seen;
    std::vector<uint32_t> occurrences;
    occurrences.reserve(children.size());
    for (const TItem* child : children)
        occurrences.push_back(++seen[child->FName]);
    return occurrences;
}

// Occurrences make each step unique among siblings, so emplace never meets a key already there.
StepIndex IndexBySteps(const ItemList& children, const std::vector<uint32_t>& occurrences)
{
    StepIndex index;
    index.reserve(children.size());
    for (uint32_t i = 0; i < children.size(); ++i)
        index.emplace(Step{children[i]->FName, occurrences[i]}, i);
    return index;
}

const TItem* Lookup(const ItemList* children, const StepIndex& index, const Step& step)
{
    if (!children)
        return nullptr;
    const auto found = index.find(step);
    return found == index.end() ? nullptr : (*children)[found->second];
}

bool SameNames(const ItemList& a, const ItemList& b)
{
    return a.size() == b.size()
        && std::equal(a.begin(), a.end(), b.begin(),
                      [](const TItem* x, const TItem* y) { return x->FName == y->FName; });
}

} // namespace

std::vector<SiblingTriple> MatchSiblings(const TItem* base, TItem& ours, const TItem& theirs)
{
    const ItemList& ourChildren = ours.Children();
    const ItemList& theirChildren = theirs.Children();
    const ItemList* baseChildren = base ? &base->Children() : nullptr;
    std::vector<SiblingTriple> triples;
    triples.reserve(ourChildren.size());

    // The usual case, nothing added, removed or renamed: the same names in the same order.
    if (SameNames(ourChildren, theirChildren) && (!baseChildren || SameNames(*baseChildren, ourChildren))) {
        for (size_t i = 0; i < ourChildren.size(); ++i)
            triples.push_back({baseChildren ? (*baseChildren)[i] : nullptr, ourChildren[i], theirChildren[i], 0});
        return triples;
    }

    const std::vector<uint32_t> ourOccurrences = Occurrences(ourChildren);

    const std::vector<uint32_t> theirOccurrences = Occurrences(theirChildren);
    const StepIndex theirIndex = IndexBySteps(theirChildren, theirOccurrences);
    const StepIndex baseIndex =
        baseChildren ? IndexBySteps(*baseChildren, Occurrences(*baseChildren)) : StepIndex();
    // Where theirs's records sit among ours's: 0 before the first, i + 1 after ours's i-th.
    std::vector<uint32_t> slotOfTheirs(theirChildren.size(), UINT32_MAX);
    // Records of theirs that ours lacks keep UINT32_MAX, which the next loop takes as the sign to
    // place them.
    for (uint32_t i = 0; i < ourChildren.size(); ++i) {
        const Step step{ourChildren[i]->FName, ourOccurrences[i]};
        if (const auto found = theirIndex.find(step); found != theirIndex.end())
            slotOfTheirs[found->second] = i + 1;
    }

    // Records only theirs has, gathered after the slot of their nearest preceding shared sibling.
    std::vector<std::vector<SiblingTriple>> onlyTheirs(ourChildren.size() + 1);
    // With ours A, B and theirs A, X, B the slots are 1, none, 2, so X goes into slot 1 and the
    // result is A, X, B. Where theirs has B, X, A, X follows B into slot 2, giving A, B, X.
    uint32_t slot = 0;
    for (uint32_t j = 0; j < theirChildren.size(); ++j) {
        if (slotOfTheirs[j] != UINT32_MAX) {
            slot = slotOfTheirs[j];
            continue;
        }
        const Step step{theirChildren[j]->FName, theirOccurrences[j]};
        onlyTheirs[slot].push_back({Lookup(baseChildren, baseIndex, step), nullptr, theirChildren[j],
                                    theirOccurrences[j]});
    }

    const auto appendOnlyTheirs = [&](uint32_t at) {
        triples.insert(triples.end(), onlyTheirs[at].begin(), onlyTheirs[at].end());
    };
    // Slot 0 holds what theirs has before its first shared sibling, so it goes ahead of ours's
    // first record.
    appendOnlyTheirs(0);
    for (uint32_t i = 0; i < ourChildren.size(); ++i) {
        const Step step{ourChildren[i]->FName, ourOccurrences[i]};
        triples.push_back({Lookup(baseChildren, baseIndex, step), ourChildren[i],
                           Lookup(&theirChildren, theirIndex, step), ourOccurrences[i]});
        appendOnlyTheirs(i + 1);
    }
    return triples;
}

// The first triple tells for the whole list, since MatchSiblings counts either all or none.
// Uncounted triples all have ours set, so its name can be read without a check; the list must
// still be complete and in its original order.
void CountOccurrences(std::vector<SiblingTriple>& triples)
{
    if (triples.empty() || triples.front().occurrence != 0)
        return;
    std::unordered_map<std::u16string_view, uint32_t> seen;
    for (SiblingTriple& triple : triples)
        triple.occurrence = ++seen[triple.ours->FName];
}
