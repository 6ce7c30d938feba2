// A failure that ends a lexorium-cli command with an English message and an exit code.
#pragma once

#include <stdexcept>
#include <string>

enum class ExitCode : int {
    Success = 0,
    Usage = 1,
    BadInput = 2,
    CannotWrite = 3,
    // A translation file whose entries do not fit the DAT file they are meant for.
    TranslationMismatch = 4,
    // A recovery journal of another file, or of the file before it changed.
    JournalMismatch = 4,
    // diff --exit-code found differences.
    Differences = 5,
    // check --exit-code flagged a record.
    Flagged = 5,
    // merge wrote its output with conflicts.
    Conflicts = 6,
};

class CliError : public std::runtime_error {
public:
    // Without usage, an exit 1 is no usage error and the usage does not follow the message: the
    // command line was right, a text was not (a FIND that needs too much work on it).
    CliError(ExitCode code, const std::string& message, bool usage = true)
        : std::runtime_error(message)
        , fCode(code)
        , fUsage(usage)
    {
    }
    ExitCode code() const { return fCode; }
    bool usage() const { return fUsage; }

private:
    ExitCode fCode;
    bool fUsage;
};
