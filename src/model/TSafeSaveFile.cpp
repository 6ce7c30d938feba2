#include "TSafeSaveFile.h"

#include "Errors.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The file a save must end up in: an existing symbolic link is followed, so the link stays.
std::string ResolveTarget(const std::string& path)
{
    char resolved[PATH_MAX];
    struct stat status {};
    if (::lstat(path.c_str(), &status) == 0 && S_ISLNK(status.st_mode)
        && ::realpath(path.c_str(), resolved))
        return resolved;
    return path;
}

// A replaced file keeps its permissions; a new one gets what the user's umask allows.
mode_t PermissionsFor(const std::string& target)
{
    struct stat status {};
    if (::stat(target.c_str(), &status) == 0)
        return status.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

} // namespace

TSafeSaveFile::TSafeSaveFile(const std::string& path)
    : fTargetPath(ResolveTarget(path))
{
    struct stat status {};
    const bool exists = ::stat(fTargetPath.c_str(), &status) == 0;
    if (exists && !S_ISREG(status.st_mode))
        throw FileError::NotRegular(FileError::Operation::Create, path, S_ISDIR(status.st_mode));
    // A file written in place could not be opened when its owner made it read-only; replacing
    // it by a rename must not get round that.
    if (exists && ::faccessat(AT_FDCWD, fTargetPath.c_str(), W_OK, AT_EACCESS) != 0)
        throw FileError(FileError::Operation::Create, path, errno);

    std::string pattern = fTargetPath + ".XXXXXX";
    const int descriptor = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (descriptor < 0)
        throw FileError(FileError::Operation::Create, path, errno);
    fTemporaryPath = pattern;
    if (::fchmod(descriptor, PermissionsFor(fTargetPath)) != 0) {
        const int error = errno;
        ::close(descriptor);
        ::unlink(fTemporaryPath.c_str());
        throw FileError(FileError::Operation::Create, path, error);
    }
    fStream.emplace(descriptor, path);
}

TSafeSaveFile::~TSafeSaveFile()
{
    if (fCommitted)
        return;
    fStream.reset();
    ::unlink(fTemporaryPath.c_str());
}

void TSafeSaveFile::Commit()
{
    fStream->Sync();
    fStream.reset();
    if (::rename(fTemporaryPath.c_str(), fTargetPath.c_str()) != 0)
        throw FileError(FileError::Operation::Replace, fTargetPath, errno);
    fCommitted = true;
}
