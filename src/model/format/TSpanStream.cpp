/*
 * A fetch views all bytes from the offset on, without copying.
 */
#include "model/format/TSpanStream.h"

#include <stdexcept>

std::span<const uint8_t> TSpanStream::FetchAt(int64_t offset)
{
    if (offset < 0 || static_cast<uint64_t>(offset) >= fBytes.size())
        return {};
    return fBytes.subspan(static_cast<size_t>(offset));
}

void TSpanStream::WriteSink(const uint8_t*, size_t)
{
    // A small first write is only buffered, so this throws at the flush.
    throw std::logic_error("a span stream is only read");
}
