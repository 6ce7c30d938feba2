#include "model/session/FileLock.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

// A holder that lets go removes its file; one who opened it just before then holds a file
// without a name, sees so and tries again. More than a few rounds of that is no race.
constexpr int kAttempts = 8;

bool SameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Removes what stands at path where a lock file belongs: a link, a pipe, an empty folder. A
// folder with something in it may be a person's, and stays.
bool ClearName(const std::string& path, const struct stat& status)
{
    if (S_ISDIR(status.st_mode))
        return ::rmdir(path.c_str()) == 0 || errno == ENOENT;
    return ::unlink(path.c_str()) == 0 || errno == ENOENT;
}

std::string OwnerText()
{
    char host[256] = {};
    ::gethostname(host, sizeof host - 1);
    return std::to_string(::getpid()) + '\n' + program_invocation_short_name + '\n' + host + '\n';
}

} // namespace

LockFile::LockFile(std::string path)
    : fPath(std::move(path))
{
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        struct stat named {};
        if (::lstat(fPath.c_str(), &named) == 0 && !S_ISREG(named.st_mode)) {
            if (ClearName(fPath, named))
                continue;
            if (errno == ENOTEMPTY || errno == EEXIST) {
                fState = State::Refused;
                fError = FileError::NotRegular(FileError::Operation::Create, fPath, true);
                return;
            }
            Fail(errno);
            return;
        }
        const int descriptor = ::open(fPath.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
        if (descriptor < 0) {
            // Made into something else meanwhile: the next round clears it.
            if (errno == ELOOP || errno == EISDIR || errno == ENXIO)
                continue;
            Fail(errno);
            return;
        }
        struct stat opened {};
        if (::fstat(descriptor, &opened) != 0 || !S_ISREG(opened.st_mode)) {
            ::close(descriptor);
            continue;
        }
        if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            ::close(descriptor);
            if (error == EWOULDBLOCK) {
                fState = State::HeldElsewhere;
                fError = FileError(FileError::Operation::Create, fPath, error);
                return;
            }
            Fail(error);
            return;
        }
        if (::lstat(fPath.c_str(), &named) != 0 || !SameFile(named, opened)) {
            ::close(descriptor);
            continue;
        }
        fDescriptor = descriptor;
        fState = State::Held;
        // Whatever it said was a dead holder's. Only a person reads it: a failure costs nothing.
        const std::string owner = OwnerText();
        if (::ftruncate(fDescriptor, 0) == 0) {
            const ssize_t written = ::pwrite(fDescriptor, owner.data(), owner.size(), 0);
            static_cast<void>(written);
        }
        return;
    }
    Fail(EAGAIN);
}

LockFile::~LockFile()
{
    Release();
}

LockFile::LockFile(LockFile&& other) noexcept
    : fPath(std::move(other.fPath))
    , fDescriptor(std::exchange(other.fDescriptor, -1))
    , fState(other.fState)
    , fError(std::move(other.fError))
{
}

LockFile& LockFile::operator=(LockFile&& other) noexcept
{
    if (this != &other) {
        Release();
        fPath = std::move(other.fPath);
        fDescriptor = std::exchange(other.fDescriptor, -1);
        fState = other.fState;
        fError = std::move(other.fError);
    }
    return *this;
}

void LockFile::Release()
{
    if (fDescriptor < 0)
        return;
    // Removed before it is let go, so that nobody takes a file about to lose its name; and only
    // while the name is still this file, which a person may have deleted and another editor made.
    struct stat named {};
    struct stat held {};
    if (::lstat(fPath.c_str(), &named) == 0 && ::fstat(fDescriptor, &held) == 0 && SameFile(named, held))
        ::unlink(fPath.c_str());
    ::close(fDescriptor);
    fDescriptor = -1;
}

void LockFile::Fail(int errorCode)
{
    struct stat named {};
    fState = ::lstat(fPath.c_str(), &named) == 0 ? State::Refused : State::NoFolder;
    fError = FileError(FileError::Operation::Create, fPath, errorCode);
}

FileLock FileLock::Take(std::vector<std::string> paths, const FileLock* held)
{
    FileLock lock;
    lock.fPaths = std::move(paths);
    lock.TakeMissing(held);
    return lock;
}

void FileLock::Adopt(FileLock& from)
{
    bool moved = false;
    for (auto file = from.fFiles.begin(); file != from.fFiles.end();) {
        const bool wanted = std::find(fPaths.begin(), fPaths.end(), file->Path()) != fPaths.end();
        if (wanted && !HoldsPath(file->Path())) {
            fFiles.push_back(std::move(*file));
            file = from.fFiles.erase(file);
            moved = true;
        } else {
            ++file;
        }
    }
    // What from handed over is this one's now: from holds its file no longer.
    if (moved) {
        from.fState = LockFile::State::HeldElsewhere;
        from.fError.reset();
    }
}

bool FileLock::Retake()
{
    TakeMissing(nullptr);
    return Held();
}

bool FileLock::HoldsPath(const std::string& path) const
{
    return std::any_of(fFiles.begin(), fFiles.end(), [&path](const LockFile& file) { return file.Path() == path; });
}

void FileLock::TakeMissing(const FileLock* held)
{
    fState = LockFile::State::Held;
    fError.reset();
    for (const std::string& path : fPaths) {
        if (HoldsPath(path) || (held && held->HoldsPath(path)))
            continue;
        LockFile file(path);
        if (file.GetState() == LockFile::State::Held) {
            fFiles.push_back(std::move(file));
            continue;
        }
        if (fState == LockFile::State::Held) {
            fState = file.GetState();
            fError = file.Error();
        }
        if (file.GetState() == LockFile::State::HeldElsewhere) {
            // The file is another editor's: nothing of it is ours to keep.
            fState = LockFile::State::HeldElsewhere;
            fError = file.Error();
            fFiles.clear();
            return;
        }
    }
}
