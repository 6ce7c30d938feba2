// A whole check of the session's tree that can be taken in slices: first the census of the
// characters of the file's texts and of its reference's, and that of the translations, then the
// checks record by record in view order. Between two slices the texts may change: a record not yet reached is checked with its
// text as it is then; one passed is the caller's to check again. Nothing else of the session may
// change under a run: a new tree, reference or glossary ends it.
#pragma once

#include "model/checks/TreeChecks.h"
#include "model/tree/PreOrderCursor.h"
#include "model/tree/RecordWalk.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <span>

class EditSession;

class CheckRun {
public:
    using Clock = std::chrono::steady_clock;

    // settings with what the context is given: none of it may go before the run and its context.
    CheckRun(const EditSession& session, const CheckSettings& settings, const CharacterSet* fontCharacters,
             const SpellingCheck* spelling, std::function<void(const FlaggedRecord&)> flagged);
    ~CheckRun();

    // Works until deadline, or to the end with none; true once every record is checked.
    bool Advance(std::optional<Clock::time_point> deadline = std::nullopt);
    bool Done() const { return fPhase == Phase::Done; }
    // What the records are checked with, nullptr while the census is still taken.
    FileCheckContext* Context() const { return fContext.get(); }
    std::unique_ptr<FileCheckContext> TakeContext() { return std::move(fContext); }
    // Whether the record at rows is checked already.
    bool Passed(std::span<const uint32_t> rows) const;

private:
    enum class Phase { FileCensus, ReferenceCensus, Translations, Checks, Done };

    // The characters counted: the translations next, where they are checked.
    void EndCharacterCensus();
    // The censuses taken; the context made from them.
    void StartChecks();

    const EditSession& fSession;
    CheckSettings fSettings;
    const CharacterSet* fFontCharacters;
    const SpellingCheck* fSpelling;
    std::function<void(const FlaggedRecord&)> fFlagged;
    Phase fPhase = Phase::FileCensus;
    std::unique_ptr<CharacterCensus> fFileCensus;
    std::unique_ptr<CharacterCensus> fReferenceCensus;
    std::optional<PreOrderCursor<const TItem>> fCensusCursor;
    std::optional<CharacterCoverage> fCoverage;
    TranslationCensus fTranslations;
    // The pre-order place the census of the translations goes on from.
    size_t fTranslationPlace = 0;
    std::unique_ptr<FileCheckContext> fContext;
    std::optional<RecordWalk> fWalk;
};
