#include "model/checks/TreeChecks.h"

#include "model/paths/ReferenceMatch.h"
#include "model/tree/TItem.h"

#include <utility>
#include <vector>

namespace {

bool FilesDiffer(const ReferenceMatch* match)
{
    return match && match->DifferingCount() + match->MissingCount() + match->OnlyInReferenceCount() > 0;
}

} // namespace

CharacterCoverage CoverageOf(const TItem& root, const TItem* reference,
                             const std::function<std::u16string_view(const TItem&)>& text)
{
    CharacterCensus file;
    file.AddTree(root, text);
    if (!reference)
        return CharacterCoverage(file, nullptr);
    CharacterCensus theirs;
    theirs.AddTree(*reference);
    return CharacterCoverage(file, &theirs);
}

TranslationCensus TranslationsOf(const ReferenceMatch* match, CheckSet enabled)
{
    TranslationCensus census;
    if (!match || !enabled.Has(CheckId::Inconsistent))
        return census;
    census.Reserve(match->DifferingCount());
    match->ForEachTranslated([&census](const TItem& record, const TItem& reference) {
        census.Add(&record, reference.FText.View(), record.FText.View());
    });
    return census;
}

FileCheckContext::FileCheckContext(CharacterCoverage characters, TranslationCensus translations,
                                   const ReferenceMatch* match, CheckSettings settings)
    : fCharacters(std::move(characters))
    , fTranslations(std::move(translations))
    , fMatch(match)
{
    fContext.settings = settings;
    fContext.characters = &fCharacters;
    fContext.translations = &fTranslations;
    fContext.fileDiffers = FilesDiffer(fMatch);
}

bool FileCheckContext::FollowMatch()
{
    return std::exchange(fContext.fileDiffers, FilesDiffer(fMatch)) != fContext.fileDiffers;
}

std::optional<std::u16string_view> FileCheckContext::ReferenceText(const TItem& record) const
{
    const TItem* reference = fMatch ? fMatch->ReferenceOf(record) : nullptr;
    return reference ? std::optional(reference->FText.View()) : std::nullopt;
}

CheckSet FileCheckContext::Check(const TItem& record) const
{
    return CheckText(record.FText, ReferenceText(record), fContext, &record);
}

CheckSet FileCheckContext::CheckInPreOrder(const TItem& record, size_t place) const
{
    const TItem* reference = fMatch ? fMatch->ReferenceInPreOrder(place) : nullptr;
    return CheckText(record.FText, reference ? std::optional(reference->FText.View()) : std::nullopt, fContext,
                     &record);
}

std::vector<Finding> FileCheckContext::Describe(const TItem& record) const
{
    return DescribeText(record.FText, ReferenceText(record), fContext, &record);
}

void CheckTree(const TItem& root, const FileCheckContext& checks,
               const std::function<void(const FlaggedRecord&)>& flagged)
{
    struct Frame {
        const TItem* item;
        size_t next;
    };
    std::vector<Frame> frames{{&root, 0}};
    std::vector<uint32_t> rows;
    std::vector<const TItem*> ancestors;
    size_t place = 0;
    while (!frames.empty()) {
        Frame& frame = frames.back();
        if (frame.next == frame.item->Children().size()) {
            frames.pop_back();
            if (!rows.empty()) {
                rows.pop_back();
                ancestors.pop_back();
            }
            continue;
        }
        const TItem& record = *frame.item->Children()[frame.next];
        rows.push_back(uint32_t(frame.next++));
        ancestors.push_back(&record);
        const CheckSet failed = checks.CheckInPreOrder(record, ++place);
        if (!failed.Empty())
            flagged({record, rows, ancestors, failed});
        frames.push_back({&record, 0});
    }
}
