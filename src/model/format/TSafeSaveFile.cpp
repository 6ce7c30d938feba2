#include "model/format/TSafeSaveFile.h"

#include "model/format/Errors.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <string_view>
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

// A name beside the target that always fits the folder and that a user who finds it left behind
// by a crash can tell from its name: the target's name, cut to fit, and our suffix.
std::string TemporaryPattern(const std::string& target)
{
    static constexpr std::string_view kSuffix = ".lexorium-save-XXXXXX";
    const std::filesystem::path targetPath(target);
    std::string name = targetPath.filename().string();
    size_t keep = std::min(name.size(), size_t{NAME_MAX} - kSuffix.size());
    // Never cut a UTF-8 character in two.
    while (keep > 0 && keep < name.size() && (static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80)
        --keep;
    name.resize(keep);
    name += kSuffix;
    return (targetPath.parent_path() / name).string();
}

// The rename is durable only once the folder that holds the new entry is synced.
void SyncFolderOf(const std::string& target)
{
    const std::filesystem::path folder = std::filesystem::path(target).parent_path();
    const std::string folderPath = folder.empty() ? std::string(".") : folder.string();
    const int descriptor = ::open(folderPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        throw FileError(FileError::Operation::Replace, target, errno);
    const bool synced = ::fsync(descriptor) == 0;
    const int error = errno;
    ::close(descriptor);
    // EINVAL: a file system that cannot sync a folder; there is nothing more to do.
    if (!synced && error != EINVAL)
        throw FileError(FileError::Operation::Replace, target, error);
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

    std::string pattern = TemporaryPattern(fTargetPath);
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
    if (fHashed)
        fStamp = fStream->WrittenStamp();
    fStream.reset();
    if (::rename(fTemporaryPath.c_str(), fTargetPath.c_str()) != 0)
        throw FileError(FileError::Operation::Replace, fTargetPath, errno);
    fCommitted = true;
    SyncFolderOf(fTargetPath);
}
