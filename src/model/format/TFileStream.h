// A stream over an open file, buffered both ways; system errors throw FileError.
#pragma once

#include "model/format/ContentHash.h"
#include "model/format/FileStamp.h"
#include "model/format/TStream.h"
#include "model/tree/FileBuffer.h"

#include <optional>
#include <string>

class TFileStream final : public TStream {
public:
    // Opens an existing regular file for reading; a folder or a failed open throws.
    static TFileStream OpenForReading(const std::string& path);
    // Takes ownership of a descriptor opened for writing; path names it in errors.
    TFileStream(int descriptor, std::string path);
    // The descriptor and the buffered bytes go along; other is left closed.
    TFileStream(TFileStream&& other) noexcept;
    ~TFileStream() override;

    int64_t Size() const;
    // Flushes the buffer and makes the bytes durable.
    void Sync();
    const std::string& Path() const { return fPath; }

    // From now on the bytes the reads fetch, or the writes store, are hashed, from the file's
    // start on; call it before the first read or write.
    void StartHash();
    // Reads the whole file into one buffer of its own, from its start to the end the reads find,
    // hashing what StartHash asked for. Throws FileError.
    FileBuffer ReadWhole();
    // Reads on from the last byte hashed to the file's end, for the hash of all its bytes; the
    // read position stays where it was. Throws FileError.
    FileStamp FinishHash();
    // The stamp of a file this stream wrote from its start, hashed as it was written: no second
    // read of the bytes. Call it after Sync(). Throws FileError.
    FileStamp WrittenStamp() const;

protected:
    std::span<const uint8_t> FetchAt(int64_t offset) override;
    void WriteSink(const uint8_t* data, size_t count) override;

private:
    FileStamp StampOfHashed() const;

    int fDescriptor;
    std::string fPath;
    std::vector<uint8_t> fReadBuffer;
    std::optional<ContentHash> fHash;
    // Bytes written so far: where the next write lies in the file, for the hash.
    int64_t fWritten = 0;
};
