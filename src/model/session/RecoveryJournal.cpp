#include "model/session/RecoveryJournal.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <filesystem>
#include <new>
#include <sys/stat.h>
#include <xxhash.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// How long the first of a run of changes waits for the next ones before they are written; with
// the sync after it, well within a second.
constexpr std::chrono::milliseconds kGatherTime{500};

std::string FileSystemPath(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

// A hash of the whole path, so that files of one name in two folders do not meet, and the file's
// name, so that a person can tell whose journal it is; short enough for any suffix we add.
QString StemFor(const std::string& canonicalPath)
{
    const uint64_t hash = XXH3_64bits(canonicalPath.data(), canonicalPath.size());
    QString name = QFile::decodeName(
        QByteArray::fromStdString(std::filesystem::path(canonicalPath).filename().string()));
    while (name.toUtf8().size() > 100)
        name.chop(name.size() >= 2 && name.back().isLowSurrogate() ? 2 : 1);
    return QString::number(hash, 16).rightJustified(16, u'0') + u'-' + name;
}

// The journals hold a user's unsaved texts: a folder we make is for the user alone.
std::optional<FileError> MakeFolder(const QString& folder)
{
    const QString clean = QDir::cleanPath(folder);
    QDir().mkpath(QFileInfo(clean).absolutePath());
    const std::string path = FileSystemPath(clean);
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST)
        return FileError(FileError::Operation::Create, path, errno);
    return std::nullopt;
}

int LockErrorCode(QLockFile::LockError error)
{
    switch (error) {
    case QLockFile::NoError: return 0;
    case QLockFile::LockFailedError: return EBUSY;
    case QLockFile::PermissionError: return EACCES;
    case QLockFile::UnknownError: return EIO;
    }
    return EIO;
}

std::optional<EarlierJournal> FindEarlier(const std::string& path, const FileIdentity& file)
{
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0 && errno == ENOENT)
        return std::nullopt;
    EarlierJournal earlier;
    try {
        earlier.contents = ReadJournal(path);
    } catch (const FileError&) {
        // Unreadable, yet there: kept all the same, and applied to nothing.
        return earlier;
    } catch (const std::bad_alloc&) {
        // Texts within the size limit that this machine cannot hold: kept unread, as above.
        return earlier;
    }
    earlier.matches = earlier.contents.file == file;
    return earlier;
}

} // namespace

QString RecoveryJournal::DefaultFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + u"/recovery"_s;
}

JournalOpening RecoveryJournal::Open(const FileIdentity& file, const QString& folder)
{
    const std::optional<FileError> folderError = MakeFolder(folder);
    const QString stem = QDir::cleanPath(folder) + u'/' + StemFor(file.path);
    auto lock = std::make_unique<QLockFile>(stem + u".lock"_s);
    // Only a dead editor's lock is stale: a live one holds it for as long as the file is open.
    lock->setStaleLockTime(0);
    std::optional<FileError> lockError;
    if (!lock->tryLock(0)) {
        if (lock->error() == QLockFile::LockFailedError)
            return {true, nullptr};
        lockError = folderError.value_or(
            FileError(FileError::Operation::Create, FileSystemPath(stem + u".lock"_s), LockErrorCode(lock->error())));
    }
    return {false, std::unique_ptr<RecoveryJournal>(new RecoveryJournal(file, stem, std::move(lock), lockError))};
}

bool RecoveryJournal::HeldElsewhere(const std::string& canonicalPath, const QString& folder)
{
    QLockFile lock(QDir::cleanPath(folder) + u'/' + StemFor(canonicalPath) + u".lock"_s);
    lock.setStaleLockTime(0);
    if (lock.tryLock(0)) {
        lock.unlock();
        return false;
    }
    return lock.error() == QLockFile::LockFailedError;
}

RecoveryJournal::RecoveryJournal(const FileIdentity& file, const QString& stem,
                                 std::unique_ptr<QLockFile> lock, std::optional<FileError> lockError)
    : fFile(file)
    , fStem(stem)
    , fEarlier(FindEarlier(FileSystemPath(Path()), file))
    , fLock(std::move(lock))
    , fJournalFile(FileSystemPath(Path()), file)
    , fEarlierInPlace(fEarlier.has_value())
{
    if (lockError)
        Report(*lockError);
    fWriter = std::thread([this] { WriteLoop(); });
}

RecoveryJournal::~RecoveryJournal()
{
    {
        std::lock_guard queue(fQueueMutex);
        fStopping = true;
    }
    fWake.notify_all();
    fWriter.join();
    Flush();
}

QString RecoveryJournal::Path() const
{
    return fStem + u".journal"_s;
}

std::optional<QString> RecoveryJournal::MoveAside()
{
    std::lock_guard file(fFileMutex);
    if (!fEarlierInPlace)
        return std::nullopt;
    try {
        return MoveEarlierAside();
    } catch (const FileError& error) {
        Report(error);
        return std::nullopt;
    }
}

void RecoveryJournal::EarlierReplayed()
{
    std::lock_guard file(fFileMutex);
    fEarlierInPlace = false;
}

void RecoveryJournal::Append(std::u16string recordPath, std::u16string text)
{
    using namespace std::chrono;
    const int64_t now = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    bool first = false;
    {
        std::lock_guard queue(fQueueMutex);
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
    std::lock_guard file(fFileMutex);
    try {
        std::vector<JournalEntry> entries;
        {
            std::lock_guard queue(fQueueMutex);
            entries = fQueue.Take();
        }
        fJournalFile.Add(std::move(entries));
        if (fJournalFile.Durable())
            return;
        TakeLock();
        SettleEarlier();
        fJournalFile.Write();
    } catch (const FileError& error) {
        Report(error);
    } catch (const std::bad_alloc&) {
        Report(FileError(FileError::Operation::Write, fJournalFile.Path(), ENOMEM));
    }
}

void RecoveryJournal::Remove()
{
    RemoveWith(fFile.stamp);
}

void RecoveryJournal::FileSaved(const FileStamp& saved)
{
    RemoveWith(saved);
}

void RecoveryJournal::RemoveWith(const FileStamp& stamp)
{
    std::lock_guard file(fFileMutex);
    {
        std::lock_guard queue(fQueueMutex);
        fQueue.Clear();
    }
    try {
        // An earlier editor's journal is not ours to remove.
        if (fEarlierInPlace)
            fJournalFile.Forget(stamp);
        else
            fJournalFile.Remove(stamp);
    } catch (const FileError& error) {
        Report(error);
    }
}

void RecoveryJournal::WriteLoop()
{
    std::unique_lock queue(fQueueMutex);
    for (;;) {
        fWake.wait(queue, [this] { return fStopping || !fQueue.Empty(); });
        if (fStopping)
            return;
        fWake.wait_until(queue, fFirstQueued + kGatherTime, [this] { return fStopping; });
        if (fStopping)
            return;
        queue.unlock();
        Flush();
        queue.lock();
    }
}

void RecoveryJournal::TakeLock()
{
    if (fLock->isLocked())
        return;
    if (!fLock->tryLock(0))
        throw FileError(FileError::Operation::Create, FileSystemPath(fLock->fileName()), LockErrorCode(fLock->error()));
}

void RecoveryJournal::SettleEarlier()
{
    if (fEarlierInPlace)
        MoveEarlierAside();
}

std::optional<QString> RecoveryJournal::MoveEarlierAside()
{
    const QString moment = QDateTime::currentDateTime().toString(u"yyyyMMdd-HHmmss"_s);
    QString target = fStem + u".moved-"_s + moment + u".journal"_s;
    for (int n = 2; QFileInfo::exists(target); ++n)
        target = fStem + u".moved-"_s + moment + u'-' + QString::number(n) + u".journal"_s;
    const std::string from = FileSystemPath(Path());
    const bool moved = ::rename(from.c_str(), FileSystemPath(target).c_str()) == 0;
    // Gone already (its owner took it away): there is nothing left to keep.
    if (!moved && errno != ENOENT)
        throw FileError(FileError::Operation::Replace, from, errno);
    fEarlierInPlace = false;
    return moved ? std::optional(target) : std::nullopt;
}

void RecoveryJournal::Report(const FileError& error)
{
    if (fReported.exchange(true))
        return;
    QMetaObject::invokeMethod(this, [this, error] { emit WriteFailed(error); }, Qt::QueuedConnection);
}
