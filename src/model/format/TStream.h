// A buffered byte stream with the read, write and position rules the DAT reader and writer rely on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <vector>

class TStream {
public:
    virtual ~TStream() = default;
    TStream(const TStream&) = delete;
    TStream& operator=(const TStream&) = delete;

    // Delivers up to count bytes; fewer only at the end of the data, which is no error.
    size_t Read(void* buffer, size_t count)
    {
        // Before the first fetch there is no window to copy from, not even nothing.
        if (count == 0)
            return 0;
        if (count <= static_cast<size_t>(fReadEnd - fReadPos)) {
            std::memcpy(buffer, fReadPos, count);
            fReadPos += count;
            return count;
        }
        return ReadSlow(static_cast<uint8_t*>(buffer), count);
    }

    // The bytes at the read position that are at hand without copying; empty only at the end.
    std::span<const uint8_t> Peek();
    // Consumes count bytes of what Peek() returned.
    void Skip(size_t count) { fReadPos += count; }
    bool AtEnd() { return Peek().empty(); }

    // Appends at the current position; a failure of the underlying sink throws.
    void Write(const void* data, size_t count)
    {
        // Before the first write there is no buffer to copy into, not even nothing.
        if (count == 0)
            return;
        if (count <= fWriteBuffer.size() - fWriteUsed) {
            std::memcpy(fWriteBuffer.data() + fWriteUsed, data, count);
            fWriteUsed += count;
            return;
        }
        WriteSlow(static_cast<const uint8_t*>(data), count);
    }
    void Flush();

    // Byte offset of the next read or write.
    int64_t Position() const;
    // Moves the read position; pending writes are flushed first.
    void Seek(int64_t position);

    // Where the data ran out under a read that needed more; empty while nothing was missing.
    std::optional<int64_t> TruncatedAt() const { return fTruncatedAt; }
    void MarkTruncated();

protected:
    explicit TStream(size_t writeBufferSize = 64 * 1024);
    // The read window points into the deriving stream's own buffer, which must move along.
    TStream(TStream&&) = default;

    // The bytes of the source from offset on, as many as are at hand; empty at its end.
    // The span stays valid until the next call.
    virtual std::span<const uint8_t> FetchAt(int64_t offset) = 0;
    // Stores all count bytes at the end of the sink or throws.
    virtual void WriteSink(const uint8_t* data, size_t count) = 0;

private:
    size_t ReadSlow(uint8_t* buffer, size_t count);
    void WriteSlow(const uint8_t* data, size_t count);

    const uint8_t* fWindowBegin = nullptr;
    const uint8_t* fReadPos = nullptr;
    const uint8_t* fReadEnd = nullptr;
    int64_t fWindowOffset = 0;
    // Made at the first write: a stream that is only read never pays for it.
    std::vector<uint8_t> fWriteBuffer;
    size_t fWriteBufferSize;
    size_t fWriteUsed = 0;
    std::optional<int64_t> fTruncatedAt;
};
