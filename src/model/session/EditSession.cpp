#include "model/session/EditSession.h"

#include "model/paths/ReferenceMatch.h"
#include "model/replace/StorableText.h"
#include "model/session/ReplaceAllCommand.h"
#include "model/session/TextEditCommand.h"
#include "model/text/SearchMatches.h"
#include "model/tree/ItemType.h"
#include "model/tree/TItem.h"
#include "progress/Progress.h"

#include <algorithm>
#include <utility>

EditSession::EditSession(QObject* parent)
    : QObject(parent)
{
}

EditSession::~EditSession()
{
    // The history's steps refer to the session; they go first. Then whoever still refers into
    // the trees lets go, as for a load.
    fHistory.clear();
    emit AboutToReplaceTree();
    emit ReferenceAboutToChange();
}

EditSession::LoadResult EditSession::Load(const std::string& path, std::u16string_view progressText)
{
    LoadResult result;
    if (!DatFile::IsRegularFile(path)) {
        result.refusal = Refusal::NotRegularFile;
        return result;
    }
    // Locked before it is read, so that of two editors started together only one reads it. A
    // file this editor has open already is its own to load again: its lock files are kept.
    const std::string canonical = CanonicalFilePath(path);
    std::optional<FileNode> node;
    try {
        node = NodeOf(path);
    } catch (const FileError&) {
        // Gone since the look above: the open below says so.
    }
    const std::vector<std::string> lockPaths = RecoveryJournal::LockPaths(canonical, node);
    FileLock lock = fJournal ? fJournal->LockAlso(lockPaths) : RecoveryJournal::LockFor(canonical, node);
    if (lock.GetState() == LockFile::State::HeldElsewhere) {
        result.refusal = Refusal::InUseElsewhere;
        return result;
    }
    // From here on nothing refers into the tree, though a refused or unopened file leaves it.
    emit AboutToReplaceTree();
    ForgetMatches();
    DropMatch();
    std::variant<DatFile, DatRefusal> opened = OpenDatFile(path);
    if (const auto* refused = std::get_if<DatRefusal>(&opened)) {
        result.refusal = refused->reason == DatRefusal::Reason::Packed ? Refusal::Packed
                                                                       : Refusal::NotRegularFile;
        return result;
    }
    DatFile& file = std::get<DatFile>(opened);
    result.fileSize = file.Size();
    StartProgress(int32_t(result.fileSize), progressText);
    // The user agreed to lose the changes of the tree that goes.
    DiscardJournal();
    if (fJournal)
        fJournal->HandLockTo(lock);
    fJournal.reset();
    fOffer.reset();
    fReplay.reset();
    fHistory.clear();
    fChanged.Clear();
    fPaths.Clear();
    // The old tree goes before the new one is read, so that two are never in memory at once; an
    // error while reading leaves what was read.
    fRoot.reset();
    fRoot = std::make_unique<TItem>();
    // Selecting the root then shows the combined text of the whole file, as for any branch. The
    // root has no record of its own, so no save writes its type; set before the read, so that a
    // read that stops with an error leaves a root like any other.
    fRoot->FItemType = kBranchType;
    fPath = path;
    DatReadResult read;
    {
        const Walk walk(*this);
        read = file.ReadInto(*fRoot);
    }
    StartProgress(0, {});
    result.rootBytes = read.rootBytes;
    result.truncatedAt = read.truncatedAt;
    StartJournal(path, read.stamp, std::move(lock));
    AssessEarlier();
    MatchReference();
    emit TreeReplaced();
    return result;
}

void EditSession::Save(const std::string& path, std::u16string_view progressText)
{
    FileStamp stamp;
    {
        const Walk walk(*this);
        stamp = SaveDatFile(*fRoot, path, progressText);
    }
    fPath = path;
    const std::vector<ChildRows> formerlyChanged = fChanged.AllRows();
    fChanged.Clear();
    fHistory.setClean();
    emit BaselineMoved(formerlyChanged);
    FollowSavedFile(path, stamp);
}

void EditSession::FollowSavedFile(const std::string& path, const FileStamp& stamp)
{
    // The file is saved whatever happens here: a journal that cannot follow it is only said.
    try {
        const FileIdentity saved = IdentifyLoadedFile(path, stamp);
        const FileNode node = NodeOf(path);
        if (fJournal && fJournal->File().path == saved.path) {
            fJournal->FileSaved(saved.stamp, node);
            return;
        }
        FileLock lock = fJournal ? fJournal->LockAlso(RecoveryJournal::LockPaths(saved.path, node))
                                 : RecoveryJournal::LockFor(saved.path, node);
        DiscardJournal();
        if (fJournal)
            fJournal->HandLockTo(lock);
        fJournal.reset();
        // Saved over a file another editor has open: that editor's journal is not this one's.
        if (lock.GetState() == LockFile::State::HeldElsewhere) {
            SetUnprotected(LockProblem(lock));
            return;
        }
        StartJournal(path, saved.stamp, std::move(lock));
    } catch (const FileError& error) {
        DiscardJournal();
        fJournal.reset();
        SetUnprotected(JournalProblem{JournalProblem::Kind::Write, error});
    }
}

EditSession::LoadResult EditSession::LoadReference(const std::string& path,
                                                   std::u16string_view progressText)
{
    LoadResult result;
    std::variant<DatFile, DatRefusal> opened = OpenDatFile(path);
    if (const auto* refused = std::get_if<DatRefusal>(&opened)) {
        result.refusal = refused->reason == DatRefusal::Reason::Packed ? Refusal::Packed
                                                                       : Refusal::NotRegularFile;
        return result;
    }
    DatReadResult read;
    {
        const Walk walk(*this);
        read = ReadDatFile(std::get<DatFile>(opened), progressText);
    }
    result.fileSize = read.fileSize;
    result.rootBytes = read.rootBytes;
    result.truncatedAt = read.truncatedAt;
    // The reference loaded before goes only now: a refused or failed load leaves it in place.
    emit ReferenceAboutToChange();
    DropMatch();
    fReference = std::move(read.root);
    MatchReference();
    emit ReferenceChanged();
    return result;
}

void EditSession::SetGlossary(std::shared_ptr<const GlossaryCheck> glossary)
{
    if (glossary == fGlossary)
        return;
    const std::shared_ptr<const GlossaryCheck> previous = std::exchange(fGlossary, std::move(glossary));
    emit GlossaryChanged();
}

void EditSession::UnloadReference()
{
    emit ReferenceAboutToChange();
    DropMatch();
    fReference.reset();
    emit ReferenceChanged();
}

TItem* EditSession::ItemAt(const ChildRows& rows) const
{
    TItem* item = fRoot.get();
    for (const uint32_t row : rows) {
        if (!item || row >= item->Children().size())
            return nullptr;
        item = item->Children()[row];
    }
    return item;
}

void EditSession::SetText(const ChildRows& rows, std::u16string_view text, EditKind kind)
{
    const TItem* item = ItemAt(rows);
    if (!item)
        return;
    TextSplice splice = TextSplice::Between(item->FText.View(), WithoutNul(text));
    if (splice.Empty())
        return;
    fHistory.push(new TextEditCommand(*this, rows, std::move(splice), kind,
                                      TextEditCommand::Clock::now()));
}

bool EditSession::Revert(const ChildRows& rows)
{
    const TItem* item = ItemAt(rows);
    const std::u16string* loaded = item ? fChanged.LoadedText(*item) : nullptr;
    if (!loaded)
        return false;
    // A copy: the change makes the record unchanged, which drops the loaded text.
    SetText(rows, std::u16string(*loaded), EditKind::Revert);
    return true;
}

void EditSession::ApplyText(const ChildRows& rows, std::u16string_view text)
{
    TItem* item = ItemAt(rows);
    if (!item)
        return;
    const bool wasChanged = fChanged.IsChanged(*item);
    fChanged.TextChanging(*item, rows, text);
    item->FText = text;
    const bool referenceFlipped = fMatch && fMatch->Recheck(*item);
    fMatches.TextChanged(rows, text);
    ++fTextChanges;
    if (fJournal)
        fJournal->Append(fPaths.PathOf(*fRoot, rows), std::u16string(text));
    emit TextChanged({rows, item, fChanged.IsChanged(*item) != wasChanged, referenceFlipped});
}

TreeReplacements EditSession::PlanReplace(const ChildRows& top, const FindPattern& pattern,
                                          const ReplacementTemplate& replacement,
                                          std::u16string_view progressText)
{
    TItem* item = ItemAt(top);
    if (!item)
        return {};
    StartProgress(item->CountItems(), progressText);
    // The progress lets events run; whatever would replace or walk the tree waits.
    struct ProgressEnd {
        ~ProgressEnd() { StartProgress(0, {}); }
    } end;
    const Walk walk(*this);
    return PlanReplacements(*item, top, pattern, replacement);
}

void EditSession::Replace(const std::vector<RecordReplacement>& records)
{
    std::vector<ReplaceAllCommand::RecordChange> changes;
    changes.reserve(records.size());
    for (const RecordReplacement& record : records) {
        const TItem* item = ItemAt(record.rows);
        if (!item)
            continue;
        TextSplice splice = TextSplice::Between(item->FText.View(), WithoutNul(record.text));
        if (!splice.Empty())
            changes.push_back({record.rows, std::move(splice)});
    }
    if (!changes.empty())
        fHistory.push(new ReplaceAllCommand(*this, std::move(changes)));
}

bool EditSession::Undo()
{
    if (!fHistory.canUndo())
        return false;
    fHistory.undo();
    return true;
}

bool EditSession::Redo()
{
    if (!fHistory.canRedo())
        return false;
    fHistory.redo();
    return true;
}

void EditSession::AnnounceHistoryStep(const ChildRows& rows, size_t offset)
{
    emit HistoryStepped(rows, offset);
}

uint32_t EditSession::Find(std::u16string_view upperPattern, std::u16string_view progressText)
{
    if (!fRoot) {
        ForgetMatches();
        return 0;
    }
    // Counted first: a tree too large to count leaves the last find as it was.
    const int32_t items = fRoot->CountItems();
    fMatches.Start(std::u16string(upperPattern));
    StartProgress(items, progressText);
    uint32_t count = 0;
    {
        const Walk walk(*this);
        SearchWithMatches(*fRoot, upperPattern, count,
                          [this](const ChildRows& rows) { fMatches.Add(rows); });
    }
    fMatches.Complete();
    StartProgress(0, {});
    emit MatchesChanged();
    return count;
}

void EditSession::ResetFind(std::u16string_view progressText)
{
    if (!fRoot) {
        ForgetMatches();
        return;
    }
    const int32_t items = fRoot->CountItems();
    fMatches.Clear();
    StartProgress(items, progressText);
    {
        const Walk walk(*this);
        fRoot->SetFound(false);
    }
    StartProgress(0, {});
    emit MatchesChanged();
}

void EditSession::ForgetMatches()
{
    const bool had = fMatches.HasFind() || fMatches.Count() > 0;
    fMatches.Clear();
    if (had)
        emit MatchesChanged();
}

void EditSession::MatchReference()
{
    if (fRoot && fReference)
        fMatch = std::make_unique<ReferenceMatch>(*fRoot, *fReference);
}

void EditSession::DropMatch()
{
    fMatch.reset();
}

void EditSession::StartJournal(const std::string& path, const FileStamp& stamp, FileLock lock)
{
    SetUnprotected(std::nullopt);
    fJournal = RecoveryJournal::Open(IdentifyLoadedFile(path, stamp), std::move(lock));
    connect(fJournal.get(), &RecoveryJournal::WriteFailed, this,
            [this](const JournalProblem& problem) { SetUnprotected(problem); });
    connect(fJournal.get(), &RecoveryJournal::WriteResumed, this, [this] { SetUnprotected(std::nullopt); });
}

void EditSession::SetUnprotected(std::optional<JournalProblem> problem)
{
    if (!problem && !fUnprotected)
        return;
    fUnprotected = std::move(problem);
    emit ProtectionChanged();
}

struct EditSession::ReplayPlan : JournalReplay {
    // fTextChanges when it was made.
    uint64_t madeAt = 0;
};

EditSession::ReplayPlan EditSession::PlanReplay(const JournalContents& contents) const
{
    return {PlanJournalReplay(*fRoot, contents), fTextChanges};
}

void EditSession::AssessEarlier()
{
    const std::optional<EarlierJournal>& earlier = fJournal->Earlier();
    if (!earlier)
        return;
    fOffer.emplace();
    if (earlier->readError) {
        fOffer->kind = RecoveryOffer::Kind::Unreadable;
        fOffer->readError = earlier->readError;
        return;
    }
    if (earlier->contents.tooLarge) {
        fOffer->kind = RecoveryOffer::Kind::TooLarge;
        return;
    }
    if (earlier->Damaged()) {
        fOffer->kind = RecoveryOffer::Kind::Damaged;
        return;
    }
    auto plan = std::make_unique<ReplayPlan>(PlanReplay(earlier->contents));
    if (plan->changes.empty() && plan->missing == 0) {
        // Nothing in it that the file lacks: no question to ask. A damaged tail may hold more,
        // which a person may want to look at.
        fOffer.reset();
        if (earlier->contents.skippedBytes > 0)
            fJournal->MoveAside();
        else
            fJournal->RetireEarlier();
        return;
    }
    fOffer->kind = earlier->matches ? RecoveryOffer::Kind::Changes : RecoveryOffer::Kind::Stale;
    fOffer->records = plan->changes.size();
    fOffer->missing = plan->missing;
    fOffer->lastChange = earlier->contents.LastChange();
    for (size_t i = 0; i < std::min(plan->changes.size(), RecoveryOffer::kNamedRecords); ++i)
        fOffer->firstRecords.push_back(fPaths.PathOf(*fRoot, plan->changes[i].first));
    if (earlier->matches)
        fReplay = std::move(plan);
}

Recovered EditSession::Recover()
{
    Recovered recovered;
    if (!fOffer || fOffer->kind != RecoveryOffer::Kind::Changes || !fRoot || !fJournal)
        return recovered;
    const EarlierJournal& earlier = *fJournal->Earlier();
    if (!fReplay || fReplay->madeAt != fTextChanges)
        fReplay = std::make_unique<ReplayPlan>(PlanReplay(earlier.contents));
    const std::unique_ptr<ReplayPlan> plan = std::move(fReplay);
    fOffer.reset();
    recovered.missing = plan->missing;
    recovered.skippedBytes = earlier.contents.skippedBytes;
    // Nothing is written over the earlier journal until all of it is journaled again: a crash
    // in between finds it whole.
    fJournal->BeginReplay();
    for (const auto& [rows, text] : plan->changes) {
        SetText(rows, text, EditKind::Recovery);
        ++recovered.records;
    }
    // What cannot come back stays in a copy, made before the journal is written over.
    if (recovered.missing > 0 || recovered.skippedBytes > 0)
        recovered.kept = fJournal->KeepCopy();
    fJournal->EarlierReplayed(recovered.kept && recovered.kept->error);
    return recovered;
}

std::optional<KeptJournal> EditSession::SetEarlierAside()
{
    fOffer.reset();
    fReplay.reset();
    return fJournal ? fJournal->MoveAside() : std::nullopt;
}

void EditSession::DiscardJournal()
{
    if (fJournal)
        fJournal->Remove();
}
