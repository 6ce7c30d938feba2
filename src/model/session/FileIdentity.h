// Which file, and as it was when the editor read it. The journal of unsaved changes is named
// after the path and applies only to the very file its stamp describes.
#pragma once

#include "model/format/FileStamp.h"

#include <string>

struct FileIdentity {
    // Canonical, as the file system spells it: every name of one file gives the same path.
    std::string path;
    FileStamp stamp;

    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

// The file at path as it is on disk now, say after a save; reads every byte once.
// Throws FileError.
FileIdentity IdentifyFile(const std::string& path);
// The file at path as a load just read it (DatReadResult::stamp); reads nothing.
FileIdentity IdentifyLoadedFile(const std::string& path, const FileStamp& stamp);
