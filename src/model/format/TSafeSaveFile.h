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
    // Hashes the bytes as they are written, for Stamp(); call it before the first write.
    void HashWrites()
    {
        fStream->StartHash();
        fHashed = true;
    }
    // Flushes and syncs the temporary, renames it over the target and syncs the folder; throws
    // FileError on failure.
    void Commit();
    // After Commit() of a file whose writes were hashed: the stamp of the file written, taken
    // without reading it again.
    const FileStamp& Stamp() const { return fStamp; }

private:
    std::string fTargetPath;
    std::string fTemporaryPath;
    std::optional<TFileStream> fStream;
    bool fCommitted = false;
    bool fHashed = false;
    FileStamp fStamp;
};
