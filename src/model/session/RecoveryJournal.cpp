/*
 * Queues changed texts in memory and has a second thread write them to disk about half a second
 * later, under lock files that keep other editors off. Append fills the queue and wakes WriteLoop,
 * which calls Flush; Flush hands the queue to fJournalFile, retakes a lock that is not held, moves
 * an unanswered earlier journal aside and only then writes. fEarlierState says whether the earlier
 * journal may be written over yet. fFileMutex covers the disk side and is taken before
 * fQueueMutex, which is held just long enough to touch the queue, so that Append does not wait for
 * a sync.
 */
#include "model/session/RecoveryJournal.h"

#include "model/format/TSafeSaveFile.h"
#include "model/session/JournalPlace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// How long the first of a run of changes waits for the next ones before they are written; with
// the sync after it, well within a second.
constexpr std::chrono::milliseconds kGatherTime{500};

std::string FileSystemPath(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

// The journals hold a user's unsaved texts: a folder we make is for the user alone. One that
// cannot be made fails the lock's create in it, which names the lock.
void MakeFolder(const QString& folder)
{
    // Drops a trailing slash: the absolutePath of "/a/recovery/" would be "/a/recovery" itself,
    // and mkpath would make it with the default mode before mkdir could give it 0700. A folder
    // already there keeps its mode.
    const QString clean = QDir::cleanPath(folder);
    QDir().mkpath(QFileInfo(clean).absolutePath());
    ::mkdir(FileSystemPath(clean).c_str(), 0700);
}

std::optional<EarlierJournal> FindEarlier(const std::string& path, const FileIdentity& file)
{
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        // No journal, or a folder that cannot be looked into: the lock has said so already.
        if (errno == ENOENT || errno == ENOTDIR || errno == EACCES)
            return std::nullopt;
        return EarlierJournal{{}, false, FileError(FileError::Operation::Open, path, errno)};
    }
    EarlierJournal earlier;
    try {
        earlier.contents = ReadJournal(path);
    } catch (const FileError& error) {
        // Unreadable, yet there: kept all the same, and applied to nothing.
        earlier.readError = error;
        return earlier;
    } catch (const std::bad_alloc&) {
        // Texts within the size limit that this machine cannot hold: kept unread, as above.
        return earlier;
    }
    // A damaged journal has no file in its contents, and an empty optional equals no identity, so
    // it does not match either.
    earlier.matches = earlier.contents.file == file;
    return earlier;
}

// A copy that is on disk before the original can be written over: a second name for the same
// bytes where the file system has them, else the bytes written anew and synced.
void CopyDurably(const std::string& from, const std::string& to)
{
    if (::link(from.c_str(), to.c_str()) == 0)
        return;
    // These errors mean that a second name is not possible here, so the bytes are copied. Others
    // are thrown, EEXIST among them: link does not replace a name already taken.
    if (errno != EPERM && errno != EXDEV && errno != EMLINK && errno != EOPNOTSUPP)
        throw FileError(FileError::Operation::Create, to, errno);
    TFileStream source = TFileStream::OpenForReading(from);
    TSafeSaveFile copy(to);
    std::vector<uint8_t> buffer(64 * 1024);
    while (const size_t read = source.Read(buffer.data(), buffer.size()))
        copy.Stream().Write(buffer.data(), read);
    copy.Commit();
}

} // namespace

JournalProblem LockProblem(const FileLock& lock)
{
    // EIO stands in when the lock carries no error of its own, so that the problem always has one
    // to show.
    const FileError error = lock.Error().value_or(FileError(FileError::Operation::Create, {}, EIO));
    switch (lock.GetState()) {
    case LockFile::State::HeldElsewhere: return {JournalProblem::Kind::InUseElsewhere, error};
    case LockFile::State::NoFolder: return {JournalProblem::Kind::Folder, error};
    case LockFile::State::Held:
    case LockFile::State::Refused: break;
    }
    return {JournalProblem::Kind::Lock, error};
}

QString RecoveryJournal::DefaultFolder()
{
    return JournalFolder();
}

std::vector<std::string> RecoveryJournal::LockPaths(const std::string& canonicalPath,
                                                    const std::optional<FileNode>& node, const QString& folder)
{
    const QString place = QDir::cleanPath(folder) + u'/';
    std::vector<std::string> paths{FileSystemPath(JournalStem(folder, canonicalPath) + u".lock"_s)};
    if (node) {
        // In hexadecimal: device 2051 and inode 255 give "node-803-ff.lock". Two hard links differ
        // in the first path but meet in this one.
        paths.push_back(FileSystemPath(place + u"node-%1-%2.lock"_s.arg(node->device, 0, 16).arg(node->inode, 0, 16)));
    }
    return paths;
}

FileLock RecoveryJournal::LockFor(const std::string& canonicalPath, const std::optional<FileNode>& node,
                                  const QString& folder, const FileLock* held)
{
    MakeFolder(folder);
    return FileLock::Take(LockPaths(canonicalPath, node, folder), held);
}

std::unique_ptr<RecoveryJournal> RecoveryJournal::Open(const FileIdentity& file, FileLock lock, const QString& folder)
{
    return std::unique_ptr<RecoveryJournal>(new RecoveryJournal(file, folder, std::move(lock)));
}

JournalOpening RecoveryJournal::Open(const FileIdentity& file, const QString& folder)
{
    std::optional<FileNode> node;
    try {
        node = NodeOf(file.path);
    } catch (const FileError&) {
        // No file there: only its path names the journal.
    }
    // Taken before the constructor looks for an earlier journal, so that a running editor's
    // journal is not mistaken for one left by a crash.
    FileLock lock = LockFor(file.path, node, folder);
    if (lock.GetState() == LockFile::State::HeldElsewhere)
        return {true, nullptr};
    return {false, Open(file, std::move(lock), folder)};
}

// The members are set in the order the class declares them, and that order matters: fStem needs
// fFolder, and Path() needs fStem. The earlier journal is read here, before the writer thread
// exists that could replace it.
RecoveryJournal::RecoveryJournal(const FileIdentity& file, const QString& folder, FileLock lock)
    : fFile(file)
    , fFolder(QDir::cleanPath(folder))
    , fStem(JournalStem(fFolder, file.path))
    , fEarlier(FindEarlier(FileSystemPath(Path()), file))
    , fLock(std::move(lock))
    , fJournalFile(FileSystemPath(Path()), file)
    , fEarlierState(fEarlier ? EarlierState::InPlace : EarlierState::None)
{
    if (!fLock.Held())
        Report(LockProblem(fLock));
    // Started last, since the loop uses the mutexes, the queue and the journal file at once.
    fWriter = std::thread([this] { WriteLoop(); });
}

RecoveryJournal::~RecoveryJournal()
{
    {
        // Set under the mutex, or the writer could test fStopping, miss the change and then sleep
        // through the notify.
        std::lock_guard queue(fQueueMutex);
        fStopping = true;
    }
    fWake.notify_all();
    fWriter.join();
    // The writer leaves its loop without writing what is still queued; with it joined, that is
    // done here.
    Flush();
}

QString RecoveryJournal::Path() const
{
    return JournalPath(fStem);
}

std::optional<KeptJournal> RecoveryJournal::MoveAside()
{
    std::lock_guard file(fFileMutex);
    // During a replay this does nothing as well: the entries being applied still depend on the
    // journal staying in place.
    if (fEarlierState != EarlierState::InPlace)
        return std::nullopt;
    KeptJournal kept = MoveEarlierAside();
    if (kept.error)
        Report({JournalProblem::Kind::Write, *kept.error});
    return kept;
}

std::optional<KeptJournal> RecoveryJournal::KeepCopy()
{
    std::lock_guard file(fFileMutex);
    if (fEarlierState != EarlierState::InPlace && fEarlierState != EarlierState::Replaying)
        return std::nullopt;
    const QString target = AsideJournalPath(fStem);
    try {
        CopyDurably(FileSystemPath(Path()), FileSystemPath(target));
        return KeptJournal{target, std::nullopt};
    } catch (const FileError& error) {
        return KeptJournal{Path(), error};
    }
}

void RecoveryJournal::BeginReplay()
{
    std::lock_guard file(fFileMutex);
    // With no earlier journal, or one already settled, the state stays as it is and Flush goes on
    // writing.
    if (fEarlierState == EarlierState::InPlace)
        fEarlierState = EarlierState::Replaying;
}

void RecoveryJournal::EarlierReplayed(bool heldMore)
{
    {
        std::lock_guard file(fFileMutex);
        // Must change before the Flush below, which writes nothing while the state is Replaying.
        // The block ends first because Flush locks the same mutex, which is not recursive.
        fEarlierState = heldMore ? EarlierState::InPlace : EarlierState::Settled;
    }
    // The writer waits for new appends; what the replay appended goes now.
    Flush();
}

void RecoveryJournal::RetireEarlier()
{
    std::lock_guard file(fFileMutex);
    if (fEarlierState != EarlierState::InPlace)
        return;
    // Settled even if the unlink fails: nothing in it is needed, so the next write may go over it.
    fEarlierState = EarlierState::Settled;
    const std::string path = FileSystemPath(Path());
    if (::unlink(path.c_str()) != 0 && errno != ENOENT)
        Report({JournalProblem::Kind::Write, FileError(FileError::Operation::Write, path, errno)});
}

void RecoveryJournal::HandLockTo(FileLock& lock)
{
    // The writer may be retaking this same lock in TakeLock.
    std::lock_guard file(fFileMutex);
    lock.Adopt(fLock);
}

FileLock RecoveryJournal::LockAlso(std::vector<std::string> paths) const
{
    std::lock_guard file(fFileMutex);
    return FileLock::Take(std::move(paths), &fLock);
}

void RecoveryJournal::Append(std::u16string recordPath, std::u16string text)
{
    using namespace std::chrono;
    const int64_t now = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    bool first = false;
    {
        std::lock_guard queue(fQueueMutex);
        // Just the first text of a batch sets the time and wakes the writer. Texts at 0, 100 and
        // 400 ms are written together at 500 ms; later ones do not push the write back.
        first = fQueue.Empty();
        if (first)
            fFirstQueued = steady_clock::now();
        fQueue.Put(std::move(recordPath), std::move(text), now);
    }
    // Later appends find the writer waiting for the gathering time to pass.
    if (first)
        fWake.notify_one();
}

void RecoveryJournal::Flush()
{
    // Held from taking the queue to the end of the write, so that a Flush by the caller and one by
    // the writer cannot add their batches in the wrong order.
    std::lock_guard file(fFileMutex);
    try {
        std::vector<JournalEntry> entries;
        {
            std::lock_guard queue(fQueueMutex);
            entries = fQueue.Take();
        }
        // The entries leave the queue before anything can fail below; after a failure the journal
        // file still has them for the next Flush.
        fJournalFile.Add(std::move(entries));
        // Until the replay is over, the earlier journal holds more than this one could.
        if (fJournalFile.Durable() || fEarlierState == EarlierState::Replaying)
            return;
        // The order counts, and a throw skips the rest: no earlier journal is moved without the
        // lock, and none is written over before it is settled.
        TakeLock();
        SettleEarlier();
        fJournalFile.Write();
        Resumed();
    } catch (const JournalProblem& problem) {
        Report(problem);
    } catch (const FileError& error) {
        Report({JournalProblem::Kind::Write, error});
    } catch (const std::bad_alloc&) {
        Report({JournalProblem::Kind::Write, FileError(FileError::Operation::Write, fJournalFile.Path(), ENOMEM)});
    }
}

void RecoveryJournal::Remove()
{
    RemoveWith(fFile.stamp);
}

void RecoveryJournal::FileSaved(const FileStamp& saved, const std::optional<FileNode>& node)
{
    // Returns with fFileMutex free again, which the lock below needs.
    RemoveWith(saved);
    if (!node)
        return;
    std::lock_guard file(fFileMutex);
    // Take leaves the lock on the path to fLock and gets the one on the new node; Adopt then moves
    // the path's over, so that it is not let go in between.
    FileLock moved = FileLock::Take(LockPaths(fFile.path, node, fFolder), &fLock);
    moved.Adopt(fLock);
    fLock = std::move(moved);
    if (!fLock.Held())
        Report(LockProblem(fLock));
}

void RecoveryJournal::RemoveWith(const FileStamp& stamp)
{
    // Waits for a write under way, so that no entry taken from the queue earlier reaches the disk
    // after the removal.
    std::lock_guard file(fFileMutex);
    {
        std::lock_guard queue(fQueueMutex);
        fQueue.Clear();
    }
    try {
        // An earlier editor's journal is not ours to remove until it is settled.
        if (fEarlierState == EarlierState::InPlace || fEarlierState == EarlierState::Replaying)
            fJournalFile.Forget(stamp);
        else
            fJournalFile.Remove(stamp);
    } catch (const FileError& error) {
        Report({JournalProblem::Kind::Write, error});
    }
}

void RecoveryJournal::WriteLoop()
{
    std::unique_lock queue(fQueueMutex);
    for (;;) {
        fWake.wait(queue, [this] { return fStopping || !fQueue.Empty(); });
        if (fStopping)
            return;
        // Waits for fStopping alone, so more appends do not cut the gathering short, while closing
        // the editor does not have to sit it out.
        fWake.wait_until(queue, fFirstQueued + kGatherTime, [this] { return fStopping; });
        if (fStopping)
            return;
        // Flush locks fQueueMutex itself, so calling it with the queue still locked would hang.
        queue.unlock();
        Flush();
        queue.lock();
    }
}

void RecoveryJournal::TakeLock()
{
    if (fLock.Held())
        return;
    // The folder may have failed to be made at Open, or have been deleted since.
    MakeFolder(fFolder);
    if (!fLock.Retake())
        throw LockProblem(fLock);
}

void RecoveryJournal::SettleEarlier()
{
    if (fEarlierState != EarlierState::InPlace)
        return;
    const KeptJournal kept = MoveEarlierAside();
    // Flush writes after this call, so the throw keeps a journal that could not be moved from
    // being replaced.
    if (kept.error)
        throw *kept.error;
}

KeptJournal RecoveryJournal::MoveEarlierAside()
{
    const QString target = AsideJournalPath(fStem);
    const std::string from = FileSystemPath(Path());
    if (::rename(from.c_str(), FileSystemPath(target).c_str()) == 0) {
        fEarlierState = EarlierState::Settled;
        return {target, std::nullopt};
    }
    // Gone already (its owner took it away): there is nothing left to keep.
    if (errno == ENOENT) {
        fEarlierState = EarlierState::Settled;
        return {Path(), FileError(FileError::Operation::Replace, from, ENOENT)};
    }
    return {Path(), FileError(FileError::Operation::Replace, from, errno)};
}

void RecoveryJournal::Report(const JournalProblem& problem)
{
    // The first failure of a run is sent and the following ones are dropped, until Resumed clears
    // the flag.
    if (fFailing.exchange(true))
        return;
    // Queued because the caller may be the writer thread or the constructor. The lambda holds a
    // copy of problem, which is gone by the time it runs.
    QMetaObject::invokeMethod(this, [this, problem] { emit WriteFailed(problem); }, Qt::QueuedConnection);
}

void RecoveryJournal::Resumed()
{
    if (fFailing.exchange(false))
        QMetaObject::invokeMethod(this, [this] { emit WriteResumed(); }, Qt::QueuedConnection);
}
