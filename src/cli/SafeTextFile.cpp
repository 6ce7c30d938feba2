/*
 * Passes the calls on to a TSafeSaveFile and turns its FileError into CliError(CannotWrite). Call
 * Commit once, after the last Write; without it the target is not replaced.
 */
#include "SafeTextFile.h"

#include "CliError.h"
#include "Errors.h"

SafeTextFile::SafeTextFile(const std::string& path)
{
    try {
        // Built inside the body, which the optional allows, so that this try covers its
        // constructor.
        fFile.emplace(path);
    } catch (const FileError& error) {
        throw CliError(ExitCode::CannotWrite, error.what());
    }
}

void SafeTextFile::Write(std::string_view bytes)
{
    try {
        fFile->Stream().Write(bytes.data(), bytes.size());
    } catch (const FileError& error) {
        throw CliError(ExitCode::CannotWrite, error.what());
    }
}

void SafeTextFile::Commit()
{
    try {
        fFile->Commit();
    } catch (const FileError& error) {
        throw CliError(ExitCode::CannotWrite, error.what());
    }
}
