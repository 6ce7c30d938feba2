/*
 * Keeps the failing records as a sorted list over one flat array of row numbers, so a lookup is a
 * binary search. The session's signals drive it: the announcement of a new tree or reference drops
 * the run, the context and the marks, the signal that follows starts a whole check, and a changed
 * text rechecks its own record. A whole check is a run advanced in slices, by a timer once the
 * first slice leaves work over; its context stays behind for the single rechecks.
 */
#include "model/session/FlaggedRecords.h"

#include "model/checks/SpellingCheck.h"
#include "model/checks/UnchangedDefault.h"
#include "model/language/Dictionaries.h"
#include "model/language/PersonalWords.h"
#include "model/language/SpellDictionary.h"
#include "model/session/EditSession.h"
#include "model/tree/TItem.h"
#include "model/tree/ViewOrderStepper.h"

#include <algorithm>

namespace {

// Compares row by row from the root, with a branch ahead of what is below it: {1} comes before {1,
// 0}, and {1, 0} before {2}.
bool Before(std::span<const uint32_t> a, std::span<const uint32_t> b)
{
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end());
}

} // namespace

FlaggedRecords::FlaggedRecords(const EditSession& session, size_t maxDepth, QObject* parent)
    : QObject(parent)
    , fSession(session)
    , fMaxDepth(maxDepth)
{
    connect(&session, &EditSession::AboutToReplaceTree, this, &FlaggedRecords::Forget);
    connect(&session, &EditSession::ReferenceAboutToChange, this, &FlaggedRecords::Forget);
    connect(&session, &EditSession::TreeReplaced, this, &FlaggedRecords::CheckAll);
    connect(&session, &EditSession::ReferenceChanged, this, &FlaggedRecords::CheckAll);
    connect(&session, &EditSession::GlossaryChanged, this, &FlaggedRecords::CheckAll);
    connect(&session, &EditSession::TextChanged, this,
            [this](const EditSession::TextChange& change) { Recheck(change.rows, *change.item); });
    connect(&fSlices, &QTimer::timeout, this, &FlaggedRecords::CheckSlice);
    CheckAll();
}

FlaggedRecords::~FlaggedRecords() = default;

void FlaggedRecords::CheckInSlices(std::chrono::milliseconds slice)
{
    fSlice = slice;
}

void FlaggedRecords::SetSettings(const CheckSettings& settings, bool unchangedByScripts)
{
    fSettings = settings;
    fUnchangedByScripts = unchangedByScripts;
    CheckAll();
}

const SpellingCheck* FlaggedRecords::Spelling()
{
    const std::string language =
        LanguageOfTranslations(*fSession.Root(), fSession.Match()).value_or(std::string());
    // Read at every whole check: the pane adds words to it as the user asks.
    std::vector<std::u16string> personal = ReadPersonalWords(fPersonalWordsFile).value_or(std::vector<std::u16string>());
    // Without a value at first, so the first call always tries to load. A language without a
    // dictionary is remembered too, and not tried again at each check.
    if (fSpellingLanguage != language) {
        // A third of a second, once per language: the checks of the whole tree take longer.
        std::unique_ptr<SpellDictionary> dictionary = LoadDictionary(language, DictionaryFolders());
        fSpelling = dictionary ? std::make_unique<SpellingCheck>(std::move(dictionary), personal) : nullptr;
        fSpellingLanguage = language;
        fPersonalWords = std::move(personal);
    } else if (fSpelling && personal != fPersonalWords) {
        fSpelling->SetPersonalWords(personal);
        fPersonalWords = std::move(personal);
    }
    return fSpelling.get();
}

void FlaggedRecords::Forget()
{
    // The timer stops first: a slice without a run would dereference null.
    fSlices.stop();
    fRun.reset();
    fContext.reset();
    // Their memory goes too: a file with fewer flagged records needs less. (An assignment of {}
    // would keep the capacity: it assigns an empty list.)
    fRows = std::vector<uint32_t>();
    fFlagged = std::vector<Flagged>();
}

void FlaggedRecords::CheckAll()
{
    Forget();
    const TItem* root = fSession.Root();
    const SpellingCheck* spelling = nullptr;
    if (root) {
        const TItem* reference = fSession.Match() ? fSession.Reference() : nullptr;
        // Overwrites the setting at each whole check, so without a matched reference the check is
        // off.
        if (fUnchangedByScripts)
            fSettings.enabled.Set(CheckId::Unchanged, reference && UnchangedByDefault(*root, *reference));
        if (fSettings.enabled.Has(CheckId::Spelling))
            spelling = Spelling();
    }
    // Forget() has dropped the old context by now, so the set it pointed at may go.
    fCheckedFontCharacters = fFontCharacters;
    // Found in view order, so each goes at the end.
    fRun = std::make_unique<CheckRun>(fSession, fSettings, fCheckedFontCharacters.get(), spelling,
                                      [this](const FlaggedRecord& flagged) {
                                          if (flagged.rows.size() > fMaxDepth)
                                              return;
                                          // The start is taken before the rows are appended: with
                                          // 5 numbers in fRows, rows {2, 0, 7} get start 5 and
                                          // size 3.
                                          fFlagged.push_back(
                                              {fRows.size(), uint32_t(flagged.rows.size()), flagged.failed});
                                          fRows.insert(fRows.end(), flagged.rows.begin(), flagged.rows.end());
                                      });
    // A small file is checked in its first slice, and its marks come with the load.
    CheckSlice();
    // CheckSlice() clears the run when it finishes, so a run still here has more to do. A check
    // done in one slice emits AllChecked alone.
    if (fRun) {
        emit RunStarted();
        fSlices.start(0);
    }
}

void FlaggedRecords::CheckSlice()
{
    if (!fRun->Advance(fSlice ? std::optional(CheckRun::Clock::now() + *fSlice) : std::nullopt))
        return;
    fSlices.stop();
    // Taken out before the run goes and before the signal, so that a listener can already call
    // Describe().
    fContext = fRun->TakeContext();
    fRun.reset();
    emit AllChecked();
}

void FlaggedRecords::Recheck(const ChildRows& rows, const TItem& record)
{
    // The root is no record; a tree replaced meanwhile has no context yet.
    FileCheckContext* const context = Context();
    if (!context || rows.empty() || rows.size() > fMaxDepth)
        return;
    // Whether the files differ decides for every record whether it is unchanged.
    if (context->FollowMatch() && fSettings.enabled.Has(CheckId::Unchanged)) {
        CheckAll();
        return;
    }
    // The whole check under way comes to it, and takes its text as it is then.
    if (fRun && !fRun->Passed(rows))
        return;
    const CheckSet failed = context->Check(record);
    // LowerBound() gives a const iterator; its distance from the start makes one that can change
    // the entry.
    const auto at = fFlagged.begin() + (LowerBound(rows) - fFlagged.cbegin());
    const bool known = at != fFlagged.end() && std::ranges::equal(RowsOf(*at), rows);
    if (known && failed.Empty()) {
        // Its numbers stay in fRows, since cutting them out would shift the starts of other
        // entries.
        fFlagged.erase(at);
    } else if (known) {
        at->failed = failed;
    } else if (!failed.Empty()) {
        // The entry goes in at its sorted place, its numbers at the end of fRows. During a run
        // only records already passed get here, so the run can go on appending.
        fFlagged.insert(at, {fRows.size(), uint32_t(rows.size()), failed});
        fRows.insert(fRows.end(), rows.begin(), rows.end());
    } else {
        return;
    }
    emit RecordChecked(rows);
}

CheckSet FlaggedRecords::FailedAt(std::span<const uint32_t> rows) const
{
    const auto at = LowerBound(rows);
    // The bound may be a later record: with {0} and {2} flagged, {1} finds {2}, which is not
    // equal, and gets the empty set.
    return at != fFlagged.end() && std::ranges::equal(RowsOf(*at), rows) ? at->failed : CheckSet();
}

std::vector<Finding> FlaggedRecords::Describe(const TItem& record) const
{
    const FileCheckContext* const context = Context();
    return context ? context->Describe(record) : std::vector<Finding>();
}

std::optional<FlaggedRecords::Step> FlaggedRecords::Next(const ChildRows* from, bool forward) const
{
    std::span<const uint32_t> start;
    if (from)
        start = *from;
    // Only a null from means no starting point; empty rows are a position, ahead of all longer
    // ones.
    const auto step = StepInViewOrder(fFlagged, from ? &start : nullptr, forward, Before,
                                      [this](const Flagged& flagged) { return RowsOf(flagged); });
    if (!step)
        return std::nullopt;
    const std::span<const uint32_t> rows = RowsOf(*step->at);
    // The rows are copied, so the step outlasts a change of the marks.
    return Step{ChildRows(rows.begin(), rows.end()), step->index, step->wrapped};
}

std::span<const uint32_t> FlaggedRecords::RowsOf(const Flagged& flagged) const
{
    // Points into fRows, so it holds only until fRows grows or is replaced.
    return std::span(fRows).subspan(flagged.start, flagged.size);
}

std::vector<FlaggedRecords::Flagged>::const_iterator FlaggedRecords::LowerBound(std::span<const uint32_t> rows) const
{
    return std::ranges::lower_bound(fFlagged, rows, Before, [this](const Flagged& flagged) { return RowsOf(flagged); });
}
