/*
 * Builds the message a FileError carries, in the form: Cannot open file "a.dat": No such file or
 * directory.
 */
#include "Errors.h"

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
    // Reached when operation matches none of the cases above, so the message still gets a
    // beginning.
    return "Cannot access file";
}

std::string Describe(FileError::Operation operation, const std::string& path, int errorCode)
{
    return std::string(Verb(operation)) + " \"" + path + "\": " + std::strerror(errorCode);
}

} // namespace

// The base is initialised before the members, so Describe reads path while it is still whole; only
// then is it moved into fPath.
FileError::FileError(Operation operation, std::string path, int errorCode)
    : std::runtime_error(Describe(operation, path, errorCode))
    , fOperation(operation)
    , fPath(std::move(path))
    , fErrorCode(errorCode)
{
}
