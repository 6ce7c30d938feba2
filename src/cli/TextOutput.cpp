#include "cli/TextOutput.h"

#include "cli/CliError.h"
#include "model/format/Errors.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

void RefuseStandardOutput(const std::string& path, const std::string& option)
{
    if (IsStandardOutput(path))
        throw CliError(ExitCode::Usage, option + " names the DAT file to write, which cannot go to standard "
                                                 "output; name a file (./- for a file named -)");
}

TextOutput::TextOutput(const std::string& path)
{
    if (!IsStandardOutput(path)) {
        fFile.emplace(path);
        return;
    }
    // A descriptor of our own: the stream closes it, and standard output stays open.
    const int descriptor = ::fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 0);
    if (descriptor < 0)
        throw FileError(FileError::Operation::Write, "standard output", errno);
    fStandardOutput.emplace(descriptor, "standard output");
}

TStream& TextOutput::Stream()
{
    return fFile ? fFile->Stream() : *fStandardOutput;
}

void TextOutput::Commit()
{
    if (fFile)
        fFile->Commit();
    else
        fStandardOutput->Flush();
}
