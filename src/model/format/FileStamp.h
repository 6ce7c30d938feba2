// What a file was when it was read: its size, modification time and a hash of every byte, so
// that a later look can tell whether it is still the same file.
#pragma once

#include <cstdint>
#include <string>

struct FileStamp {
    int64_t size = 0;
    // Nanoseconds since the epoch, as the file system keeps it.
    int64_t modifiedNs = 0;
    // XXH3-64 of all its bytes.
    uint64_t hash = 0;

    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

// The stamp of the file at path as it is now; reads every byte once. Throws FileError.
FileStamp StampFile(const std::string& path);
