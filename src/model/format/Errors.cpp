/*
 * Builds each error's full message while it is constructed; both public ways to make a FileError
 * end in its private constructor, which joins verb, path and reason.
 */
#include "model/format/Errors.h"

#include <cerrno>
#include <cstring>

namespace {

const char* Verb(FileError::Operation operation)
{
    switch (operation) {
    case FileError::Operation::Open: return "Cannot open file";
    case FileError::Operation::Create: return "Cannot create file";
    case FileError::Operation::Read: return "Cannot read file";
    case FileError::Operation::Write: return "Cannot write file";
    case FileError::Operation::Replace: return "Cannot replace file";
    }
    return "Cannot access file";
}

std::string Describe(FileError::Operation operation, const std::string& path, const std::string& reason)
{
    return std::string(Verb(operation)) + " \"" + path + "\": " + reason;
}

} // namespace

FileError::FileError(Operation operation, std::string path, int errorCode)
    : FileError(operation, path, errorCode, std::strerror(errorCode))
{
}

FileError FileError::NotRegular(Operation operation, std::string path, bool isFolder)
{
    // No errno is at hand here, so a folder gets EISDIR and anything else EINVAL, with a fixed
    // reason instead of strerror's.
    return FileError(operation, path, isFolder ? EISDIR : EINVAL, "not a regular file");
}

// The base class is initialized first, so Describe reads path before fPath moves it away.
FileError::FileError(Operation operation, std::string path, int errorCode, const std::string& reason)
    : std::runtime_error(Describe(operation, path, reason))
    , fOperation(operation)
    , fPath(std::move(path))
    , fErrorCode(errorCode)
{
}

// The message names neither file nor record; a handler gets them from path(), record() and
// field().
UnstorableText::UnstorableText(std::string path, std::u16string record, Field field)
    : std::runtime_error("U+0000 cannot be stored: it ends a string in a DAT file")
    , fPath(std::move(path))
    , fRecord(std::move(record))
    , fField(field)
{
}
