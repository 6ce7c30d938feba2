/*
 * Sends text to stdout and keeps the first error in gFailure, since buffered output may fail long
 * after the call that wrote it. Printing never throws; a command learns of a loss when it calls
 * FlushOut.
 */
#include "cli/StandardOutput.h"

#include "model/format/Errors.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>

namespace {

// The system's reason for the first write that failed; 0 while none has.
int gFailure = 0;

void RememberFailure()
{
    // A failure that left errno at 0 is stored as EIO, since 0 means no failure.
    if (gFailure == 0)
        gFailure = errno != 0 ? errno : EIO;
}

} // namespace

void PrintOut(const char* format, ...)
{
    std::va_list arguments;
    va_start(arguments, format);
    // Cleared so that an old error is not taken for this write's reason.
    errno = 0;
    if (std::vfprintf(stdout, format, arguments) < 0)
        RememberFailure();
    va_end(arguments);
}

void WriteOut(std::string_view text)
{
    errno = 0;
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size())
        RememberFailure();
}

void FlushOut()
{
    errno = 0;
    if (std::fflush(stdout) != 0)
        RememberFailure();
    // Catches a failed write that did not go through these functions.
    if (gFailure == 0 && std::ferror(stdout))
        gFailure = EIO;
    // gFailure is not reset, so later calls throw again.
    if (gFailure != 0)
        throw FileError(FileError::Operation::Write, "standard output", gFailure);
}
