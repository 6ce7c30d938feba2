#include "model/checks/CheckId.h"

#include <algorithm>

namespace {

constexpr CheckInfo kChecks[] = {
    {CheckId::LineBreak, "line-break", false, true},
    {CheckId::NewCharacter, "new-character", false, true},
    {CheckId::Empty, "empty", true, true},
    {CheckId::LineCount, "line-count", true, true},
    // Without a reference only the absolute limit applies.
    {CheckId::LineLength, "line-length", false, true},
    {CheckId::Whitespace, "whitespace", true, true},
    {CheckId::DoubleSpace, "double-space", false, true},
    {CheckId::Numbers, "numbers", true, true},
    {CheckId::EndPunctuation, "end-punctuation", true, true},
    {CheckId::Codes, "codes", true, true},
    {CheckId::Brackets, "brackets", false, true},
    // For a reference in the source language every untranslated text would be flagged.
    {CheckId::Unchanged, "unchanged", true, false},
};

} // namespace

std::span<const CheckInfo> AllChecks()
{
    return kChecks;
}

const CheckInfo& InfoOf(CheckId id)
{
    return kChecks[size_t(id)];
}

std::optional<CheckId> CheckByName(std::string_view name)
{
    const auto found = std::ranges::find(kChecks, name, &CheckInfo::name);
    return found == std::end(kChecks) ? std::nullopt : std::optional(found->id);
}

CheckSet CheckSet::Defaults()
{
    CheckSet set;
    for (const CheckInfo& check : kChecks)
        set.Set(check.id, check.onByDefault);
    return set;
}

CheckSet CheckSet::All()
{
    CheckSet set;
    for (const CheckInfo& check : kChecks)
        set.Set(check.id, true);
    return set;
}
