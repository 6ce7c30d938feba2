// Opening, reading and saving a DAT file with every check the editor and lexorium-cli share.
#pragma once

#include "TFileStream.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class TItem;

struct DatReadResult {
    // Bytes the root block took; fewer than the file's size when other bytes follow it.
    int64_t rootBytes = 0;
    // Where the data ran out inside the tree; empty for a sound file.
    std::optional<int64_t> truncatedAt;
};

class DatFile {
public:
    // Whether path names a regular file, or a link to one: a folder, a device or a pipe does not.
    static bool IsRegularFile(const std::string& path);

    // Opens an existing regular file to read; anything else is refused without blocking.
    // Throws FileError.
    explicit DatFile(const std::string& path);

    // Whether the file begins with the packed signature; a shorter file never does.
    bool IsPacked();
    // The file's size; throws FileTooLarge past kMaxFileBytes.
    int32_t Size() const;
    // Reads the root block from the file's start into root, reporting the position after every
    // record and block.
    DatReadResult ReadInto(TItem& root);

private:
    TFileStream fStream;
};

// Writes the tree to path through a temporary file that replaces it only once every byte is
// stored and synced, then syncs the folder; steps the progress under progressText.
// Throws FileError, or UnstorableText before anything is written; the previous file then stays
// as it was.
void SaveDatFile(const TItem& root, const std::string& path, std::u16string_view progressText);
