// What a user has open: the tree of one DAT file and the path it is saved to, the texts as loaded
// or last saved, the matches of the last find, the reference and its match, and the history of
// changes. It is the only way a text, the history or the matches change, so whatever follows them
// (marks, labels, the title, the menus, the journal) follows its signals; and it owns the tree's
// lifetime: whatever refers into the tree lets go on AboutToReplaceTree, as Qt's views do on a
// model's reset.
//
// One busy state: a walk over the tree that lets events run holds a Walk; while one does, Busy()
// is true and the commands that would replace, re-mark or step through the tree are refused.
//
// Every change of a text also goes to the recovery journal of the open file, so that the next
// load after a crash can offer it back; a save or a discard of the changes removes it.
#pragma once

#include "model/format/DatFile.h"
#include "model/paths/RecordPathCache.h"
#include "model/replace/TreeReplacements.h"
#include "model/session/ChangedRecords.h"
#include "model/session/EditKind.h"
#include "model/session/JournalReplay.h"
#include "model/session/MatchStepper.h"
#include "model/session/RecoveryJournal.h"
#include "model/tree/ChildRows.h"

#include <QObject>
#include <QUndoStack>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class GlossaryCheck;
class ReferenceMatch;
class TItem;

// What the journal an earlier editor left for the open file would bring back.
struct RecoveryOffer {
    enum class Kind {
        // It applies to the file as it is.
        Changes,
        // The file changed since it was written: it is not applied.
        Stale,
        // No journal can be read from it: empty, damaged, or something else.
        Damaged,
        // It cannot be read at all: readError says why.
        Unreadable,
        // Larger than any journal an editor writes (kMaxJournalBytes): not read, so not replayed.
        TooLarge,
    };
    // How many of the records a replay would change the offer names.
    static constexpr size_t kNamedRecords = 5;

    Kind kind = Kind::Changes;
    // The records a replay would change, and those it names that the file does not hold.
    size_t records = 0;
    size_t missing = 0;
    // Its last change, ms since the epoch.
    int64_t lastChange = 0;
    // The record paths of the first kNamedRecords of those records, in the order first changed.
    std::vector<std::u16string> firstRecords;
    std::optional<FileError> readError;
};

// What a recovery brought back, and what it could not.
struct Recovered {
    size_t records = 0;
    // Records the journal names that the file does not hold.
    size_t missing = 0;
    // Bytes after the journal's last whole entry: a torn or damaged tail.
    int64_t skippedBytes = 0;
    // Where the whole earlier journal is kept when some of it could not be brought back.
    std::optional<KeptJournal> kept;
};

class EditSession : public QObject {
    Q_OBJECT

public:
    // What changed with a text: the record, and whether its bold label or its reference mark
    // must follow.
    struct TextChange {
        ChildRows rows;
        TItem* item;
        bool changedStateFlipped;
        bool referenceStateFlipped;
    };

    // Why a load left the open file as it was.
    enum class Refusal {
        NotRegularFile,
        Packed,
        // A running editor has the file open: two would overwrite each other's work.
        InUseElsewhere,
    };

    // What a load found: why it refused the file, or the file's size, the bytes its tree took
    // and where its data ran out, for a damaged file.
    struct LoadResult {
        std::optional<Refusal> refusal;
        int64_t fileSize = 0;
        int64_t rootBytes = 0;
        std::optional<int64_t> truncatedAt;
    };

    // Holds the session busy while a walk that lets events run is under way.
    class Walk {
    public:
        explicit Walk(EditSession& session) : fSession(session) { ++fSession.fWalks; }
        ~Walk() { --fSession.fWalks; }
        Walk(const Walk&) = delete;
        Walk& operator=(const Walk&) = delete;

    private:
        EditSession& fSession;
    };

    explicit EditSession(QObject* parent = nullptr);
    ~EditSession() override;

    TItem* Root() const { return fRoot.get(); }
    // The file a save in place writes: the one loaded, or the one saved to last.
    const std::string& Path() const { return fPath; }
    bool Busy() const { return fWalks > 0; }

    // Reads path into a new tree that replaces the open one, once the file has passed the
    // checks; the history and the changes go with the old tree. The root is a branch. Throws
    // FileError and FileTooLarge; an error while reading leaves what was read as the tree. Once
    // the views have let go the last find is forgotten, even for a file then refused.
    LoadResult Load(const std::string& path, std::u16string_view progressText);
    // Writes the tree to path through the safe save; then the saved texts are the baseline and
    // path is the open file. Throws FileError; the old file and the baseline then stay.
    void Save(const std::string& path, std::u16string_view progressText);

    // The reference: read-only, matched with the tree by record path while both are there. A
    // refused or failed load keeps the reference loaded before.
    LoadResult LoadReference(const std::string& path, std::u16string_view progressText);
    void UnloadReference();
    const TItem* Reference() const { return fReference.get(); }
    const ReferenceMatch* Match() const { return fMatch.get(); }

    // The glossary in use, which whatever checks the texts compares them with; nullptr for none.
    // The previous one lives until GlossaryChanged has been announced.
    void SetGlossary(std::shared_ptr<const GlossaryCheck> glossary);
    const GlossaryCheck* Glossary() const { return fGlossary.get(); }

    // The item at rows below the root, or nullptr where there is none.
    TItem* ItemAt(const ChildRows& rows) const;
    // Gives the record at rows a new text as one step of the history (merged with the step before
    // for typing); U+0000, which the file cannot hold, is dropped. Nothing happens when the text
    // is the record's own already.
    void SetText(const ChildRows& rows, std::u16string_view text, EditKind kind);
    // Puts back the record's text as loaded or last saved; false when it is not changed.
    bool Revert(const ChildRows& rows);
    const ChangedRecords& Changes() const { return fChanged; }

    // What the journal an earlier editor left for the file just loaded would bring back; nothing
    // without one, and nothing when replaying it would change no text (it is removed then).
    const std::optional<RecoveryOffer>& Offer() const { return fOffer; }
    // Applies the offered journal: each record's last text, as a step of the history of its own.
    // The earlier journal stays whole until all of it is journaled again, or kept as a copy when
    // some of it cannot be brought back.
    Recovered Recover();
    // Keeps the earlier journal under a name of its own and says where it is.
    std::optional<KeptJournal> SetEarlierAside();
    // Why the changes are not safe from a crash now; nothing while they are.
    const std::optional<JournalProblem>& Unprotected() const { return fUnprotected; }
    // The changes are thrown away: their journal goes too.
    void DiscardJournal();
    bool HasChanges() const { return !fChanged.Empty(); }

    // Takes back the last step of the history, or makes again the last one taken back; false,
    // with nothing done, when there is none. Either ends in HistoryStepped.
    bool Undo();
    bool Redo();
    // For whatever follows whether an undo or a redo is there to make.
    const QUndoStack& History() const { return fHistory; }

    // Replace all: the records under top (the whole tree when top is empty) whose texts the
    // pattern changes, and their new texts, changing nothing yet; a walk with progress. Throws
    // ReplaceStopped.
    TreeReplacements PlanReplace(const ChildRows& top, const FindPattern& pattern,
                                 const ReplacementTemplate& replacement,
                                 std::u16string_view progressText);
    // Gives each record its new text, all as one step of the history.
    void Replace(const std::vector<RecordReplacement>& records);

    // Marks the records whose text holds the upper-cased pattern, and the branches above them,
    // and keeps the matches for stepping; returns their number. Reset clears the marks. Both end
    // in MatchesChanged; without a tree they only forget the matches, and say so if there were any.
    uint32_t Find(std::u16string_view upperPattern, std::u16string_view progressText);
    void ResetFind(std::u16string_view progressText);
    const MatchStepper& Matches() const { return fMatches; }
    // The first live match after (or the last before) the selected record, which the matches keep
    // as their last step. Needs Matches().Count() > 0.
    MatchStepper::Step StepToMatch(const std::optional<ChildRows>& selected, bool forward)
    {
        return fMatches.Next(selected, forward);
    }

signals:
    void AboutToReplaceTree();
    void TreeReplaced();
    void ReferenceAboutToChange();
    void ReferenceChanged();
    void GlossaryChanged();
    void TextChanged(const EditSession::TextChange& change);
    // A save made these records' texts the baseline: they are no longer changed.
    void BaselineMoved(const std::vector<ChildRows>& formerlyChanged);
    // An undo or a redo changed the text at rows; offset is where in the text the change ends.
    void HistoryStepped(const ChildRows& rows, size_t offset);
    // A find, a reset or a load changed which records are marked, or forgot the matches.
    void MatchesChanged();
    // Whether the changes are safe from a crash changed: Unprotected() says why not.
    void ProtectionChanged();

private:
    friend class TextEditCommand;
    friend class ReplaceAllCommand;

    // Every change of a text ends here, whether it is made, undone or redone.
    void ApplyText(const ChildRows& rows, std::u16string_view text);
    // A step of the history was undone or redone: the signal is the session's, the step says where.
    void AnnounceHistoryStep(const ChildRows& rows, size_t offset);
    // Forgets the matches of the last find, and says so if there were any.
    void ForgetMatches();
    void MatchReference();
    void DropMatch();
    // The journal of the file at path as it is now (just read or saved) under lock; stamp
    // describes the file's bytes.
    void StartJournal(const std::string& path, const FileStamp& stamp, FileLock lock);
    void SetUnprotected(std::optional<JournalProblem> problem);
    // What the earlier journal of the file just loaded offers; removes one that offers nothing.
    void AssessEarlier();
    struct ReplayPlan;
    ReplayPlan PlanReplay(const JournalContents& contents) const;
    // After a save to path, whose file stamp describes: in place the journal starts again from
    // the saved bytes, under another name it is that file's.
    void FollowSavedFile(const std::string& path, const FileStamp& stamp);

    std::unique_ptr<TItem> fRoot;
    std::string fPath;
    ChangedRecords fChanged;
    MatchStepper fMatches;
    std::unique_ptr<TItem> fReference;
    std::unique_ptr<ReferenceMatch> fMatch;
    std::shared_ptr<const GlossaryCheck> fGlossary;
    QUndoStack fHistory;
    std::unique_ptr<RecoveryJournal> fJournal;
    std::optional<JournalProblem> fUnprotected;
    std::optional<RecoveryOffer> fOffer;
    // The offer's records, as found when it was made; stale once a text changed since.
    std::unique_ptr<ReplayPlan> fReplay;
    uint64_t fTextChanges = 0;
    // The journal's record paths, for the tree open now.
    RecordPathCache fPaths;
    int fWalks = 0;
};
