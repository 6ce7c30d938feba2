/*
 * Identifies a file in two ways, by its canonical path with a stamp of its bytes and by the device
 * and inode that hold it.
 */
#include "model/session/FileIdentity.h"

#include "model/format/Errors.h"

#include <cerrno>
#include <filesystem>
#include <sys/stat.h>

std::string CanonicalFilePath(const std::string& path)
{
    std::error_code error;
    const std::filesystem::path canonical = std::filesystem::weakly_canonical(path, error);
    // An error in resolving is not reported: the path comes back as it was given.
    return error ? path : canonical.string();
}

FileIdentity IdentifyFile(const std::string& path)
{
    return {CanonicalFilePath(path), StampFile(path)};
}

FileIdentity IdentifyLoadedFile(const std::string& path, const FileStamp& stamp)
{
    return {CanonicalFilePath(path), stamp};
}

FileNode NodeOf(const std::string& path)
{
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0)
        throw FileError(FileError::Operation::Open, path, errno);
    return {static_cast<uint64_t>(status.st_dev), static_cast<uint64_t>(status.st_ino)};
}
