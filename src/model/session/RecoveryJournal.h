// The recovery journal of one open file, for as long as the editor has it open. Every change of a
// text is queued on the caller's thread without I/O; a thread of the journal's own writes and
// syncs it within a second, so a crash loses at most the last second of typing. Lock files beside
// the journal keep a second editor off the file meanwhile (FileLock.h); they are taken before the
// file is read. The format: JournalFormat.h.
//
// An earlier editor's journal stays whole where it is until everything it holds is either in the
// file, journaled again, or kept under a name of its own: a crash at any moment of a recovery
// finds it again.
//
// Lives on the thread that opened it (the UI thread), which alone calls it. Destroying it writes
// what is queued, stops its thread and releases the lock; the journal file stays for the next
// load unless Remove() or FileSaved() took it away.
#pragma once

#include "model/format/Errors.h"
#include "model/session/FileIdentity.h"
#include "model/session/FileLock.h"
#include "model/session/JournalFile.h"
#include "model/session/JournalFormat.h"
#include "model/session/JournalQueue.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

struct JournalOpening;

// Why the changes of the open file are not safe from a crash.
struct JournalProblem {
    enum class Kind {
        // The recovery folder cannot hold the journal or its lock.
        Folder,
        // Something at a lock's name that is no running editor's lock, and that cannot be cleared.
        Lock,
        // Another editor has the file open (a save under the name of a file open elsewhere).
        InUseElsewhere,
        // Writing, syncing, moving or removing the journal failed.
        Write,
    };
    Kind kind;
    FileError error;
};

// A journal that an earlier editor left for this file: it crashed, or was killed.
struct EarlierJournal {
    JournalContents contents;
    // Its header names the file exactly as it is now, so its entries apply to it.
    bool matches = false;
    // Why it could not be read; its contents are empty then.
    std::optional<FileError> readError;

    // Read, yet no journal: empty, damaged, or something else.
    bool Damaged() const { return !readError && !contents.file; }
};

// Where an earlier journal is kept now: under a name of its own, or where it was, with the
// reason, when it could not be moved.
struct KeptJournal {
    QString path;
    std::optional<FileError> error;
};

class RecoveryJournal : public QObject {
    Q_OBJECT

public:
    // "recovery" in the application data folder.
    static QString DefaultFolder();
    // The lock files of the file at canonicalPath: one named as its journal is, and one after its
    // node, so that a hard link is the same file.
    static std::vector<std::string> LockPaths(const std::string& canonicalPath, const std::optional<FileNode>& node,
                                              const QString& folder = DefaultFolder());
    // Takes them, making the folder when it is missing; those that held holds already are left
    // to it (FileLock::Take). A folder that cannot be made is the lock's failure.
    static FileLock LockFor(const std::string& canonicalPath, const std::optional<FileNode>& node,
                            const QString& folder = DefaultFolder(), const FileLock* held = nullptr);
    // The journal of file in folder, under lock, taken before the file was read. A lock not held
    // (other than by a running editor) leaves a journal that reports why and tries it again at
    // every write.
    static std::unique_ptr<RecoveryJournal> Open(const FileIdentity& file, FileLock lock,
                                                 const QString& folder = DefaultFolder());
    // As above, taking the lock of file.path, and of its node when it exists. Refused only while
    // a running editor holds the lock.
    static JournalOpening Open(const FileIdentity& file, const QString& folder = DefaultFolder());
    ~RecoveryJournal() override;

    const FileIdentity& File() const { return fFile; }
    // Where the journal is written: the folder, a hash of the canonical path and its file name.
    QString Path() const;

    // As found at Open().
    const std::optional<EarlierJournal>& Earlier() const { return fEarlier; }
    // Renames the earlier journal to a name that says when, keeping it; nothing when none is in
    // place. When the rename fails it stays where it is, no write of this journal replaces it,
    // and the failure is reported.
    std::optional<KeptJournal> MoveAside();
    // Keeps a copy of the earlier journal under a name of its own, leaving it in place: a replay
    // that cannot bring back all it holds. Nothing when none is in place.
    std::optional<KeptJournal> KeepCopy();
    // The earlier journal's entries are being applied, and so appended again: nothing is written
    // until EarlierReplayed(), so that a crash meanwhile finds the earlier journal whole.
    void BeginReplay();
    // They were applied: the journal is written now, in one rename over the earlier one. When
    // the earlier journal held more than was applied and no copy of it is kept, it is moved aside
    // instead, as the first write does without this or MoveAside().
    void EarlierReplayed(bool heldMore = false);
    // The earlier journal holds nothing the file lacks: it is removed.
    void RetireEarlier();

    // The lock files that lock wants and this journal holds are moved over to it: a load of the
    // same file again, which must never let go of it in between.
    void HandLockTo(FileLock& lock);
    // The lock files at paths that this journal does not hold already (FileLock::Take).
    FileLock LockAlso(std::vector<std::string> paths) const;

    // A record's text is now text. A later text of the same record replaces one not yet written.
    void Append(std::u16string recordPath, std::u16string text);
    // Everything appended so far is on disk, or its failure reported, when this returns.
    void Flush();
    // After a Discard: nothing appended so far is written, and the journal file is removed (the
    // lock stays). Later appends start a new journal.
    void Remove();
    // After a save in place: as Remove(), and later appends name the file as saved. The save made
    // a new file, so the lock moves to its node.
    void FileSaved(const FileStamp& saved, const std::optional<FileNode>& node = std::nullopt);

signals:
    // The changes are no longer safe from a crash. Sent when that begins, queued to this object's
    // thread (so a connection made right after Open() hears a failure of Open itself). Appends
    // are still kept in memory, and every later write tries them all again.
    void WriteFailed(const JournalProblem& problem);
    // A write succeeded after a failure: everything appended is safe again.
    void WriteResumed();

private:
    enum class EarlierState {
        None,
        // Found, and not yet answered.
        InPlace,
        Replaying,
        // Applied, moved aside or removed: nothing of it is lost when the journal is written over it.
        Settled,
    };

    RecoveryJournal(const FileIdentity& file, const QString& folder, FileLock lock);

    void WriteLoop();
    void RemoveWith(const FileStamp& stamp);
    // Call under fFileMutex, as the ones below. Throws JournalProblem.
    void TakeLock();
    // Throws FileError.
    void SettleEarlier();
    KeptJournal MoveEarlierAside();
    void Report(const JournalProblem& problem);
    void Resumed();

    const FileIdentity fFile;
    const QString fFolder;
    const QString fStem;
    std::optional<EarlierJournal> fEarlier;

    // Guards the file, the lock and the earlier journal's place; taken before fQueueMutex.
    mutable std::mutex fFileMutex;
    FileLock fLock;
    JournalFile fJournalFile;
    EarlierState fEarlierState = EarlierState::None;

    std::mutex fQueueMutex;
    std::condition_variable fWake;
    JournalQueue fQueue;
    std::chrono::steady_clock::time_point fFirstQueued;
    bool fStopping = false;

    // Since the last failure reported, nothing was written.
    std::atomic<bool> fFailing = false;
    std::thread fWriter;
};

struct JournalOpening {
    // A running editor holds the file's lock: this one must not open the file.
    bool inUseElsewhere = false;
    // Set unless in use elsewhere.
    std::unique_ptr<RecoveryJournal> journal;
};

// Why a lock that is not held failed, as a journal reports it.
JournalProblem LockProblem(const FileLock& lock);
