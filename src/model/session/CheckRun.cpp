#include "model/session/CheckRun.h"

#include "model/paths/ReferenceMatch.h"
#include "model/session/EditSession.h"
#include "model/tree/TItem.h"

#include <algorithm>

namespace {

// Items between two looks at the clock: a look costs as much as a short record's check.
constexpr int kItemsPerLook = 32;

} // namespace

CheckRun::CheckRun(const EditSession& session, const CheckSettings& settings, const CharacterSet* fontCharacters,
                   const SpellingCheck* spelling, std::function<void(const FlaggedRecord&)> flagged)
    : fSession(session)
    , fSettings(settings)
    , fFontCharacters(fontCharacters)
    , fSpelling(spelling)
    , fFlagged(std::move(flagged))
    , fFileCensus(std::make_unique<CharacterCensus>())
{
    if (!session.Root()) {
        fPhase = Phase::Done;
        return;
    }
    fCensusCursor.emplace(*session.Root());
}

CheckRun::~CheckRun() = default;

bool CheckRun::Advance(std::optional<Clock::time_point> deadline)
{
    int items = 0;
    const auto timeUp = [&deadline, &items](int done) {
        items += done;
        if (!deadline || items < kItemsPerLook)
            return false;
        items = 0;
        return Clock::now() >= *deadline;
    };
    while (fPhase == Phase::FileCensus) {
        if (!fCensusCursor->Next()) {
            const TItem* reference = fSession.Match() ? fSession.Reference() : nullptr;
            if (reference) {
                fReferenceCensus = std::make_unique<CharacterCensus>();
                fCensusCursor.emplace(*reference);
                fPhase = Phase::ReferenceCensus;
            } else {
                EndCharacterCensus();
            }
            break;
        }
        // By the texts as loaded or saved: a character typed since is new, and an edit of one
        // record leaves the other records' marks true.
        const TItem& item = fCensusCursor->Take();
        const std::u16string* loaded = fSession.Changes().LoadedText(item);
        fFileCensus->Add(&item, loaded ? std::u16string_view(*loaded) : item.FText.View());
        if (timeUp(1))
            return false;
    }
    while (fPhase == Phase::ReferenceCensus) {
        if (!fCensusCursor->Next()) {
            EndCharacterCensus();
            break;
        }
        const TItem& item = fCensusCursor->Take();
        fReferenceCensus->Add(&item, item.FText.View());
        if (timeUp(1))
            return false;
    }
    while (fPhase == Phase::Translations) {
        // By the texts as they are now. As with new characters, an edit checks its record against
        // the other records as they were at this check, and their marks wait for the next whole
        // check.
        const std::optional<size_t> next = fSession.Match()->ForEachTranslatedFrom(
            fTranslationPlace, kItemsPerLook, [this](const TItem& record, const TItem& reference) {
                fTranslations.Add(&record, reference.FText.View(), record.FText.View());
            });
        if (!next) {
            StartChecks();
            break;
        }
        fTranslationPlace = *next;
        if (timeUp(kItemsPerLook))
            return false;
    }
    while (fPhase == Phase::Checks) {
        const TItem* record = fWalk->Next();
        if (!record) {
            fWalk.reset();
            fPhase = Phase::Done;
            break;
        }
        const CheckSet failed = fContext->CheckInPreOrder(*record, fWalk->Place());
        if (!failed.Empty())
            fFlagged({*record, fWalk->Rows(), fWalk->Ancestors(), failed, fWalk->Place()});
        if (timeUp(1))
            return false;
    }
    return fPhase == Phase::Done;
}

void CheckRun::EndCharacterCensus()
{
    fCensusCursor.reset();
    fCoverage.emplace(*fFileCensus, fReferenceCensus.get());
    fFileCensus.reset();
    fReferenceCensus.reset();
    if (fSession.Match() && fSettings.enabled.Has(CheckId::Inconsistent)) {
        fTranslations.Reserve(fSession.Match()->DifferingCount());
        fPhase = Phase::Translations;
        return;
    }
    StartChecks();
}

void CheckRun::StartChecks()
{
    fContext = std::make_unique<FileCheckContext>(std::move(*fCoverage), std::move(fTranslations), fSession.Match(),
                                                  fSettings);
    fCoverage.reset();
    fContext->SetGlossary(fSession.Glossary());
    fContext->SetFontCharacters(fFontCharacters);
    fContext->SetSpelling(fSpelling);
    fWalk.emplace(*fSession.Root());
    fPhase = Phase::Checks;
}

bool CheckRun::Passed(std::span<const uint32_t> rows) const
{
    if (fPhase != Phase::Checks)
        return fPhase == Phase::Done;
    const std::span<const uint32_t> last = fWalk->Rows();
    // In view order a branch comes before its records, so a prefix comes first.
    return !std::lexicographical_compare(last.begin(), last.end(), rows.begin(), rows.end());
}
