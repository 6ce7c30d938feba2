/*
 * Sizes the array from the stream, then reads into it once.
 */
#include "cli/FileBytes.h"

#include "cli/CliError.h"
#include "model/format/TFileStream.h"

#include <limits>

QByteArray ReadFileBytes(const std::string& path)
{
    TFileStream stream = TFileStream::OpenForReading(path);
    const int64_t size = stream.Size();
    if (size > std::numeric_limits<qsizetype>::max())
        throw CliError(ExitCode::BadInput, path + ": the file is too large");
    QByteArray bytes(static_cast<qsizetype>(size), Qt::Uninitialized);
    // Cut to the count that Read returns, so that no uninitialized bytes are handed on.
    bytes.resize(static_cast<qsizetype>(stream.Read(bytes.data(), bytes.size())));
    return bytes;
}
