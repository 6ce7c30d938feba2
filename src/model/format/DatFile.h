// Opening, reading and saving a DAT file with every check the editor and lexorium-cli share.
// Opening and reading are two steps, so that a caller can let go of its old tree in between and
// never hold two large trees at once.
#pragma once

#include "model/format/Errors.h"
#include "model/format/FileStamp.h"
#include "model/format/TFileStream.h"
#include "model/tree/TItem.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

struct DatReadResult {
    // The tree read; empty from DatFile::ReadInto, which fills an item of the caller's.
    std::unique_ptr<TItem> root;
    int64_t fileSize = 0;
    // Bytes the root block took; fewer than the file's size when other bytes follow it.
    int64_t rootBytes = 0;
    // Where the data ran out inside the tree; empty for a sound file.
    std::optional<int64_t> truncatedAt;
    // The whole file as read, bytes after the root block too, hashed while the reader read it.
    FileStamp stamp;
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
    // Reads the whole file into one buffer that root keeps (its texts are left there), reads the
    // root block from it, reporting the position after every record and block, and stamps the
    // whole file.
    DatReadResult ReadInto(TItem& root);

private:
    TFileStream fStream;
};

// Why OpenDatFile refused a path; each front end words it its own way.
struct DatRefusal {
    enum class Reason : uint8_t {
        // No regular file is at the path: nothing at all, a folder, a device or a pipe.
        NotRegularFile,
        // The file begins with the packed signature: it must be unpacked first.
        Packed,
    };

    Reason reason;
    // For NotRegularFile, what the system says of the path, as a plain open would throw it.
    std::optional<FileError> error;
};

// Opens path to read a tree from it, after the checks that need no reading of the tree: a regular
// file (never blocking on a pipe), not packed, at most kMaxFileBytes long.
// Throws FileError when the system will not open a regular file, FileTooLarge past the limit.
std::variant<DatFile, DatRefusal> OpenDatFile(const std::string& path);

// Reads the whole of an opened file into a new tree, stepping the progress under progressText
// with the file's size as its range, and ends the progress. A damaged file gives what could be
// read and where its data ran out. Throws FileError.
DatReadResult ReadDatFile(DatFile& file, std::u16string_view progressText);

// Writes the tree to path through a temporary file that replaces it only once every byte is
// stored and synced, then syncs the folder; steps the progress under progressText.
// Returns the stamp of the file written, hashed as it was written. Throws FileError, or
// UnstorableText before anything is written; the previous file then stays as it was.
FileStamp SaveDatFile(const TItem& root, const std::string& path, std::u16string_view progressText);
