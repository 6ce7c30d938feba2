// Saves a file so that a failed write never costs the previous one: the bytes go to a temporary
// file beside the target, which replaces the target only once every byte is stored, and a save
// that is reported done survives a power failure.
#pragma once

#include "model/format/FileStamp.h"
#include "model/format/TFileStream.h"

#include <optional>
#include <string>

class TSafeSaveFile {
public:
    // Creates the temporary file; throws FileError when the target's folder refuses it.
    explicit TSafeSaveFile(const std::string& path);
    // Removes the temporary file unless Commit() succeeded.
    ~TSafeSaveFile();
    TSafeSaveFile(const TSafeSaveFile&) = delete;
    TSafeSaveFile& operator=(const TSafeSaveFile&) = delete;

    TStream& Stream() { return *fStream; }
    // Flushes and syncs the temporary, renames it over the target and syncs the folder; returns
    // the stamp of the file written, hashed as it was written. Throws FileError on failure.
    FileStamp Commit();

private:
    std::string fTargetPath;
    std::string fTemporaryPath;
    std::optional<TFileStream> fStream;
    bool fCommitted = false;
};
