/*
 * Runs the text checks over the records of a tree, pairing each with its reference text.
 * CoverageOf and TranslationsOf first count the file's characters and translations;
 * FileCheckContext takes over both results and hands them, with the settings, to CheckText and
 * DescribeText. CheckTree walks the records one after another and reports those that fail, while
 * DescribeTree lists them first and shares them out among threads. Both leave out the root and
 * number the records by pre-order place, by which the match finds the reference.
 */
#include "model/checks/TreeChecks.h"

#include "model/paths/ReferenceMatch.h"
#include "model/tree/RecordWalk.h"
#include "model/tree/TItem.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <utility>
#include <vector>

namespace {

bool FilesDiffer(const ReferenceMatch* match)
{
    return match && match->DifferingCount() + match->MissingCount() + match->OnlyInReferenceCount() > 0;
}

} // namespace

CharacterCoverage CoverageOf(const TItem& root, const TItem* reference)
{
    CharacterCensus file;
    file.AddTree(root);
    if (!reference)
        return CharacterCoverage(file, nullptr);
    CharacterCensus theirs;
    theirs.AddTree(*reference);
    return CharacterCoverage(file, &theirs);
}

TranslationCensus TranslationsOf(const ReferenceMatch* match, CheckSet enabled)
{
    TranslationCensus census;
    // Without a match there is no source to count under, and with the check off nobody asks, so
    // the walk over the match is saved.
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
    // The pointers go to the members, not to the parameters, which are moved from and gone after
    // construction. Glossary, spelling and font characters stay null, and their checks skipped,
    // until they are set.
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
    // Nothing and an empty text differ here: nothing makes the checks that need a reference be
    // skipped, an empty view is a reference text like another.
    return reference ? std::optional(reference->FText.View()) : std::nullopt;
}

CheckSet FileCheckContext::Check(const TItem& record) const
{
    // The record's address is the key TranslationsOf counted it under, so its own translation can
    // be told from those of other records.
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

std::vector<Finding> FileCheckContext::DescribeInPreOrder(const TItem& record, size_t place) const
{
    const TItem* reference = fMatch ? fMatch->ReferenceInPreOrder(place) : nullptr;
    return DescribeText(record.FText, reference ? std::optional(reference->FText.View()) : std::nullopt, fContext,
                        &record);
}

void CheckTree(const TItem& root, const FileCheckContext& checks,
               const std::function<void(const FlaggedRecord&)>& flagged)
{
    CheckTree(
        root, [&checks](const TItem& record, size_t place) { return checks.CheckInPreOrder(record, place); }, flagged);
}

std::vector<std::vector<Finding>> DescribeTree(const TItem& root, const FileCheckContext& checks, unsigned threads)
{
    // An explicit stack keeps deep trees off the call stack. For a root with children A and B,
    // where A holds C, B is pushed before A, and the records come out as A, C, B.
    std::vector<const TItem*> records;
    std::vector<const TItem*> pending{&root};
    while (!pending.empty()) {
        const TItem* item = pending.back();
        pending.pop_back();
        if (item != &root)
            records.push_back(item);
        // Reversed, so that the records come in pre-order.
        for (auto child = item->Children().end(); child != item->Children().begin();)
            pending.push_back(*--child);
    }
    std::vector<std::vector<Finding>> findings(records.size());
    // Blocks of records, so that the threads seldom meet at the counter.
    constexpr size_t kBlock = 1024;
    std::atomic<size_t> next = 0;
    const auto describe = [&] {
        // Each fetch_add hands a block to one thread only, so every element of findings has a
        // single writer and needs no lock. With 2500 records the blocks start at 0, 1024 and 2048,
        // and the last ends at 2500.
        for (size_t begin = next.fetch_add(kBlock); begin < records.size(); begin = next.fetch_add(kBlock)) {
            // The root has place 0 but no entry in records, so record i stands at place i + 1.
            for (size_t i = begin; i < std::min(begin + kBlock, records.size()); ++i)
                findings[i] = checks.DescribeInPreOrder(*records[i], i + 1);
        }
    };
    // The calling thread works too, so one helper fewer is started; 0 threads counts as 1 and
    // starts none.
    std::vector<std::thread> helpers(std::max(threads, 1u) - 1);
    for (std::thread& helper : helpers)
        helper = std::thread(describe);
    describe();
    for (std::thread& helper : helpers)
        helper.join();
    return findings;
}

void CheckTree(const TItem& root, const std::function<CheckSet(const TItem&, size_t place)>& failedAt,
               const std::function<void(const FlaggedRecord&)>& flagged)
{
    RecordWalk walk(root);
    while (const TItem* record = walk.Next()) {
        const CheckSet failed = failedAt(*record, walk.Place());
        // The spans own nothing: a callback that wants the rows or ancestors after it returns must
        // copy them.
        if (!failed.Empty())
            flagged({*record, walk.Rows(), walk.Ancestors(), failed, walk.Place()});
    }
}
