/*
 * Moves bytes between callers and a deriving class's FetchAt and WriteSink. Reads consume the
 * window of the last fetch, which Peek() replaces once it is used up; writes gather in a buffer
 * that goes out when the next write does not fit, or at Flush() or Seek(). Both directions share
 * fWindowOffset, so Position() is one sum for either.
 */
#include "model/format/TStream.h"

#include <algorithm>

TStream::TStream(size_t writeBufferSize)
    : fWriteBufferSize(writeBufferSize)
{
}

std::span<const uint8_t> TStream::Peek()
{
    if (fReadPos == fReadEnd) {
        // A window at offset 100 whose 50 bytes are read makes the next fetch start at 150.
        fWindowOffset += fReadPos - fWindowBegin;
        const std::span<const uint8_t> window = FetchAt(fWindowOffset);
        fWindowBegin = fReadPos = window.data();
        fReadEnd = window.data() + window.size();
    }
    return {fReadPos, fReadEnd};
}

size_t TStream::ReadSlow(uint8_t* buffer, size_t count)
{
    size_t delivered = 0;
    while (delivered < count) {
        const std::span<const uint8_t> available = Peek();
        if (available.empty()) {
            MarkTruncated();
            break;
        }
        const size_t take = std::min(available.size(), count - delivered);
        std::memcpy(buffer + delivered, available.data(), take);
        Skip(take);
        delivered += take;
    }
    return delivered;
}

void TStream::WriteSlow(const uint8_t* data, size_t count)
{
    fWriteBuffer.resize(fWriteBufferSize);
    Flush();
    // The pending bytes are out by now, so a block as large as the buffer can skip the copy and
    // still keep its order.
    if (count >= fWriteBuffer.size()) {
        WriteSink(data, count);
        fWindowOffset += static_cast<int64_t>(count);
        return;
    }
    std::memcpy(fWriteBuffer.data(), data, count);
    fWriteUsed = count;
}

void TStream::Flush()
{
    if (fWriteUsed == 0)
        return;
    WriteSink(fWriteBuffer.data(), fWriteUsed);
    fWindowOffset += static_cast<int64_t>(fWriteUsed);
    fWriteUsed = 0;
}

int64_t TStream::Position() const
{
    return fWindowOffset + (fReadPos - fWindowBegin) + static_cast<int64_t>(fWriteUsed);
}

void TStream::Seek(int64_t position)
{
    Flush();
    fWindowOffset = position;
    fWindowBegin = fReadPos = fReadEnd = nullptr;
}

void TStream::MarkTruncated()
{
    // Later shortfalls leave the first position standing.
    if (!fTruncatedAt)
        fTruncatedAt = Position();
}
