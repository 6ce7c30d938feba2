// Which file, and as it was when the editor read it. The journal of unsaved changes is named
// after the path and applies only to the very file its stamp describes.
#pragma once

#include "model/format/FileStamp.h"

#include <cstdint>
#include <string>

struct FileIdentity {
    // Canonical, as the file system spells it: every name of one file gives the same path.
    std::string path;
    FileStamp stamp;

    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

// Where a file's bytes live: every name of it, a hard link as well, gives the same node. A safe
// save writes a new file, so after it the file at a path has a new node.
struct FileNode {
    uint64_t device = 0;
    uint64_t inode = 0;

    friend bool operator==(const FileNode&, const FileNode&) = default;
};

// The file at path as it is on disk now, say after a save; reads every byte once.
// Throws FileError.
FileIdentity IdentifyFile(const std::string& path);
// The file at path as a load just read it (DatReadResult::stamp); reads nothing.
FileIdentity IdentifyLoadedFile(const std::string& path, const FileStamp& stamp);
// The canonical path of path, which need not exist.
std::string CanonicalFilePath(const std::string& path);
// The node of the file at path, following links. Throws FileError.
FileNode NodeOf(const std::string& path);
