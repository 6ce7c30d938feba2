// A text output (JSON, PO) that replaces its target only once every byte is written, as the DAT
// writer does, so a failed export never leaves half a file behind.
#pragma once

#include "TSafeSaveFile.h"

#include <optional>
#include <string>
#include <string_view>

class SafeTextFile {
public:
    // Throws CliError(CannotWrite) when the temporary file cannot be created.
    explicit SafeTextFile(const std::string& path);

    void Write(std::string_view bytes);
    // Renames the finished file over the target; throws CliError(CannotWrite).
    void Commit();

private:
    std::optional<TSafeSaveFile> fFile;
};
