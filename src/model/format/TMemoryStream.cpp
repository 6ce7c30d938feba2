/*
 * One vector is both source and sink: a fetch views at most fWindow bytes of it, and a flushed
 * write appends to it, which may invalidate earlier views.
 */
#include "model/format/TMemoryStream.h"

#include <algorithm>

TMemoryStream::TMemoryStream(std::vector<uint8_t> data, size_t window)
    : fData(std::move(data))
    , fWindow(window)
{
}

const std::vector<uint8_t>& TMemoryStream::Bytes()
{
    // Until this flush, buffered writes are missing from fData.
    Flush();
    return fData;
}

std::span<const uint8_t> TMemoryStream::FetchAt(int64_t offset)
{
    if (offset < 0 || static_cast<uint64_t>(offset) >= fData.size())
        return {};
    const size_t begin = static_cast<size_t>(offset);
    return {fData.data() + begin, std::min(fWindow, fData.size() - begin)};
}

void TMemoryStream::WriteSink(const uint8_t* data, size_t count)
{
    fData.insert(fData.end(), data, data + count);
}
