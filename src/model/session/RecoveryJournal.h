// The recovery journal of one open file, for as long as the editor has it open. Every change of a
// text is queued on the caller's thread without I/O; a thread of the journal's own writes and
// syncs it within a second, so a crash loses at most the last second of typing. A lock file
// beside the journal keeps a second editor off the file meanwhile. The format: JournalFormat.h.
//
// Lives on the thread that opened it (the UI thread), which alone calls it. Destroying it writes
// what is queued, stops its thread and releases the lock; the journal file stays for the next
// load unless Remove() or FileSaved() took it away.
#pragma once

#include "model/format/Errors.h"
#include "model/session/FileIdentity.h"
#include "model/session/JournalFile.h"
#include "model/session/JournalFormat.h"
#include "model/session/JournalQueue.h"

#include <QLockFile>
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

struct JournalOpening;

// A journal that an earlier editor left for this file: it crashed, or was killed.
struct EarlierJournal {
    JournalContents contents;
    // Its header names the file exactly as it is now, so its entries apply to it.
    bool matches = false;
};

class RecoveryJournal : public QObject {
    Q_OBJECT

public:
    // "recovery" in the application data folder.
    static QString DefaultFolder();
    // The journal of file in folder, which is made when missing. Refused only while a running
    // editor holds the file's lock; a folder that cannot be written still gives a journal, which
    // reports WriteFailed.
    static JournalOpening Open(const FileIdentity& file, const QString& folder = DefaultFolder());
    // Whether a running editor holds the journal of the file at canonicalPath: asked before a
    // load, which must not replace the tree it has for a file it may not edit.
    static bool HeldElsewhere(const std::string& canonicalPath, const QString& folder = DefaultFolder());
    ~RecoveryJournal() override;

    const FileIdentity& File() const { return fFile; }
    // Where the journal is written: the folder, a hash of the canonical path and its file name.
    QString Path() const;

    // As found at Open().
    const std::optional<EarlierJournal>& Earlier() const { return fEarlier; }
    // Renames the earlier journal to a name that says when, keeping it, and gives its new path;
    // nothing when there is none in place or the rename failed (reported, and then no write of
    // this journal replaces it).
    std::optional<QString> MoveAside();
    // The earlier journal's entries were applied, and so appended again: the first write replaces
    // it. Without this or MoveAside() the first write moves it aside first.
    void EarlierReplayed();

    // A record's text is now text. A later text of the same record replaces one not yet written.
    void Append(std::u16string recordPath, std::u16string text);
    // Everything appended so far is on disk, or its failure reported, when this returns.
    void Flush();
    // After a Discard: nothing appended so far is written, and the journal file is removed (the
    // lock stays). Later appends start a new journal.
    void Remove();
    // After a save in place: as Remove(), and later appends name the file as saved.
    void FileSaved(const FileStamp& saved);

signals:
    // Writing failed: appended texts are no longer safe from a crash. Sent once, queued to this
    // object's thread (so a connection made right after Open() hears a failure of Open itself).
    // Appends are still kept in memory, and every later write tries them all again.
    void WriteFailed(const FileError& error);

private:
    RecoveryJournal(const FileIdentity& file, const QString& stem, std::unique_ptr<QLockFile> lock,
                    std::optional<FileError> lockError);

    void WriteLoop();
    void RemoveWith(const FileStamp& stamp);
    // Throws FileError. Call under fFileMutex, as the two below.
    void TakeLock();
    void SettleEarlier();
    std::optional<QString> MoveEarlierAside();
    void Report(const FileError& error);

    const FileIdentity fFile;
    const QString fStem;
    std::optional<EarlierJournal> fEarlier;

    // Guards the file, the lock and the earlier journal's place; taken before fQueueMutex.
    std::mutex fFileMutex;
    std::unique_ptr<QLockFile> fLock;
    JournalFile fJournalFile;
    // The earlier journal is still where this one writes, neither moved aside nor replayed.
    bool fEarlierInPlace = false;

    std::mutex fQueueMutex;
    std::condition_variable fWake;
    JournalQueue fQueue;
    std::chrono::steady_clock::time_point fFirstQueued;
    bool fStopping = false;

    std::atomic<bool> fReported = false;
    std::thread fWriter;
};

struct JournalOpening {
    // A running editor holds the file's journal: this one must not open the file.
    bool inUseElsewhere = false;
    // Set unless in use elsewhere.
    std::unique_ptr<RecoveryJournal> journal;
};
