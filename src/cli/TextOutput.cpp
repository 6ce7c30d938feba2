/*
 * Sends a text result to a file or to standard output, chosen once from the path when a TextOutput
 * is built. Exactly one of the two optionals is then filled, and Stream and Commit go by which.
 * Callers write to Stream first and finish with Commit.
 */
#include "cli/TextOutput.h"

#include "cli/CliError.h"
#include "cli/StandardOutput.h"

void RefuseStandardOutput(const std::string& path, const std::string& option)
{
    if (IsStandardOutput(path))
        throw CliError(ExitCode::Usage, option + " names the DAT file to write, which cannot go to standard "
                                                 "output; name a file (./- for a file named -)");
}

TextOutput::TextOutput(const std::string& path)
{
    if (IsStandardOutput(path))
        fStandardOutput.emplace();
    else
        fFile.emplace(path);
}

TStream& TextOutput::Stream()
{
    return fFile ? fFile->Stream() : static_cast<TStream&>(*fStandardOutput);
}

void TextOutput::Commit()
{
    if (fFile) {
        fFile->Commit();
        return;
    }
    // The stream comes first, so that bytes it still holds are part of what FlushOut pushes out.
    fStandardOutput->Flush();
    FlushOut();
}

std::span<const uint8_t> TextOutput::StandardOutputStream::FetchAt(int64_t)
{
    return {};
}

void TextOutput::StandardOutputStream::WriteSink(const uint8_t* data, size_t count)
{
    // A failure is remembered and thrown at Commit, as for every other result on standard output.
    WriteOut({reinterpret_cast<const char*>(data), count});
}
