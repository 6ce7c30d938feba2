#include "model/session/CheckRun.h"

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
    auto timeUp = [&deadline, items = 0]() mutable {
        return deadline && ++items % kItemsPerLook == 0 && Clock::now() >= *deadline;
    };
    while (fPhase == Phase::FileCensus) {
        if (!fCensusCursor->Next()) {
            const TItem* reference = fSession.Match() ? fSession.Reference() : nullptr;
            if (reference) {
                fReferenceCensus = std::make_unique<CharacterCensus>();
                fCensusCursor.emplace(*reference);
                fPhase = Phase::ReferenceCensus;
            } else {
                StartChecks();
            }
            break;
        }
        // By the texts as loaded or saved: a character typed since is new, and an edit of one
        // record leaves the other records' marks true.
        const TItem& item = fCensusCursor->Take();
        const std::u16string* loaded = fSession.Changes().LoadedText(item);
        fFileCensus->Add(&item, loaded ? std::u16string_view(*loaded) : item.FText.View());
        if (timeUp())
            return false;
    }
    while (fPhase == Phase::ReferenceCensus) {
        if (!fCensusCursor->Next()) {
            StartChecks();
            break;
        }
        const TItem& item = fCensusCursor->Take();
        fReferenceCensus->Add(&item, item.FText.View());
        if (timeUp())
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
        if (timeUp())
            return false;
    }
    return fPhase == Phase::Done;
}

void CheckRun::StartChecks()
{
    fCensusCursor.reset();
    // The translations by the texts as they are now. As with new characters, an edit checks its
    // record against the other records as they were at this check, and their marks wait for the
    // next whole check.
    fContext = std::make_unique<FileCheckContext>(CharacterCoverage(*fFileCensus, fReferenceCensus.get()),
                                                  TranslationsOf(fSession.Match(), fSettings.enabled),
                                                  fSession.Match(), fSettings);
    fFileCensus.reset();
    fReferenceCensus.reset();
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
