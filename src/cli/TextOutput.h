// Where a command writes a text result (JSON, PO, a report): a file, which replaces its target
// only once it is written whole, or standard output for the path "-", so that it can be piped.
#pragma once

#include "model/format/TFileStream.h"
#include "model/format/TSafeSaveFile.h"

#include <optional>
#include <string>

inline bool IsStandardOutput(const std::string& path)
{
    return path == "-";
}

// A DAT file is binary and goes to a file only: throws CliError(Usage) for "-", naming option.
void RefuseStandardOutput(const std::string& path, const std::string& option);

class TextOutput {
public:
    // Throws FileError when the file's folder refuses it.
    explicit TextOutput(const std::string& path);

    TStream& Stream();
    // Replaces the target with the file, or writes out standard output; throws FileError.
    void Commit();

private:
    // Standard output as a stream: its bytes go the way of every other result (StandardOutput.h).
    class StandardOutputStream : public TStream {
    protected:
        std::span<const uint8_t> FetchAt(int64_t offset) override;
        void WriteSink(const uint8_t* data, size_t count) override;
    };

    std::optional<TSafeSaveFile> fFile;
    std::optional<StandardOutputStream> fStandardOutput;
};
