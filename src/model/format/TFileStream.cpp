#include "model/format/TFileStream.h"

#include "model/format/Errors.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {
constexpr size_t kReadBufferSize = 256 * 1024;
// Saving the 1,000,000 record file in 64 KiB writes took a tenth longer.
constexpr size_t kWriteBufferSize = 1024 * 1024;
}

TFileStream TFileStream::OpenForReading(const std::string& path)
{
    // Non-blocking, so that a pipe without a writer is refused instead of waited for.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (descriptor < 0)
        throw FileError(FileError::Operation::Open, path, errno);
    struct stat status {};
    const bool known = ::fstat(descriptor, &status) == 0;
    const int error = errno;
    if (!known || !S_ISREG(status.st_mode)) {
        ::close(descriptor);
        if (!known)
            throw FileError(FileError::Operation::Open, path, error);
        throw FileError::NotRegular(FileError::Operation::Open, path, S_ISDIR(status.st_mode));
    }
    ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
    return TFileStream(descriptor, path);
}

TFileStream::TFileStream(int descriptor, std::string path)
    : TStream(kWriteBufferSize)
    , fDescriptor(descriptor)
    , fPath(std::move(path))
{
}

TFileStream::TFileStream(TFileStream&& other) noexcept
    : TStream(std::move(other))
    , fDescriptor(std::exchange(other.fDescriptor, -1))
    , fPath(std::move(other.fPath))
    , fReadBuffer(std::move(other.fReadBuffer))
    , fHash(std::move(other.fHash))
    , fWritten(other.fWritten)
{
}

TFileStream::~TFileStream()
{
    if (fDescriptor >= 0)
        ::close(fDescriptor);
}

int64_t TFileStream::Size() const
{
    struct stat status {};
    if (::fstat(fDescriptor, &status) != 0)
        throw FileError(FileError::Operation::Read, fPath, errno);
    return status.st_size;
}

void TFileStream::Sync()
{
    Flush();
    if (::fsync(fDescriptor) != 0)
        throw FileError(FileError::Operation::Write, fPath, errno);
}

void TFileStream::StartHash()
{
    fHash.emplace();
}

FileStamp TFileStream::FinishHash()
{
    const int64_t position = Position();
    // Bytes after the last the reader needed, or after a gap its reads left, are hashed here.
    while (!FetchAt(fHash->End()).empty()) {
    }
    // The fetches took over the read window's buffer.
    Seek(position);
    return StampOfHashed();
}

FileStamp TFileStream::WrittenStamp() const
{
    return StampOfHashed();
}

FileStamp TFileStream::StampOfHashed() const
{
    struct stat status {};
    if (::fstat(fDescriptor, &status) != 0)
        throw FileError(FileError::Operation::Read, fPath, errno);
    const int64_t modifiedNs = int64_t{status.st_mtim.tv_sec} * 1'000'000'000 + status.st_mtim.tv_nsec;
    return {fHash->End(), modifiedNs, fHash->Digest()};
}

FileBuffer TFileStream::ReadWhole()
{
    // A little room past the size, so that the read that finds the end needs no larger buffer.
    constexpr size_t kSlack = 4096;
    FileBuffer bytes(static_cast<size_t>(std::max<int64_t>(Size(), 0)) + kSlack);
    for (;;) {
        // A file that grew since its size was taken is read on.
        if (bytes.Size() == bytes.Capacity())
            bytes.Grow(bytes.Capacity() * 2);
        const ssize_t got = ::pread(fDescriptor, bytes.Data() + bytes.Size(), bytes.Capacity() - bytes.Size(),
                                    static_cast<off_t>(bytes.Size()));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            throw FileError(FileError::Operation::Read, fPath, errno);
        if (got == 0)
            break;
        bytes.SetSize(bytes.Size() + static_cast<size_t>(got));
    }
    if (fHash)
        fHash->Add(0, bytes.Bytes());
    return bytes;
}

std::span<const uint8_t> TFileStream::FetchAt(int64_t offset)
{
    fReadBuffer.resize(kReadBufferSize);
    for (;;) {
        const ssize_t got = ::pread(fDescriptor, fReadBuffer.data(), fReadBuffer.size(), offset);
        if (got >= 0) {
            const std::span<const uint8_t> bytes(fReadBuffer.data(), static_cast<size_t>(got));
            // Hashed as it arrives: the bytes are in the cache now, a second pass may find them cold.
            if (fHash)
                fHash->Add(offset, bytes);
            return bytes;
        }
        if (errno != EINTR)
            throw FileError(FileError::Operation::Read, fPath, errno);
    }
}

void TFileStream::WriteSink(const uint8_t* data, size_t count)
{
    if (fHash)
        fHash->Add(fWritten, {data, count});
    fWritten += static_cast<int64_t>(count);
    while (count > 0) {
        const ssize_t stored = ::write(fDescriptor, data, count);
        if (stored < 0 && errno == EINTR)
            continue;
        if (stored <= 0)
            throw FileError(FileError::Operation::Write, fPath, stored < 0 ? errno : ENOSPC);
        data += stored;
        count -= static_cast<size_t>(stored);
    }
}
