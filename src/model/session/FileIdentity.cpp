#include "model/session/FileIdentity.h"

#include <filesystem>

namespace {

std::string CanonicalPath(const std::string& path)
{
    std::error_code error;
    const std::filesystem::path canonical = std::filesystem::weakly_canonical(path, error);
    return error ? path : canonical.string();
}

} // namespace

FileIdentity IdentifyFile(const std::string& path)
{
    return {CanonicalPath(path), StampFile(path)};
}

FileIdentity IdentifyLoadedFile(const std::string& path, const FileStamp& stamp)
{
    return {CanonicalPath(path), stamp};
}
