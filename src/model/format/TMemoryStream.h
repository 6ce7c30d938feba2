// A stream over bytes in memory: reads what it was given, collects what is written.
#pragma once

#include "model/format/TStream.h"

#include <limits>

class TMemoryStream final : public TStream {
public:
    // window limits how many bytes one fetch hands out, to exercise reads across fetches.
    explicit TMemoryStream(std::vector<uint8_t> data = {},
                           size_t window = std::numeric_limits<size_t>::max());

    // Everything written so far, after the bytes the stream was created with.
    const std::vector<uint8_t>& Bytes();

protected:
    std::span<const uint8_t> FetchAt(int64_t offset) override;
    void WriteSink(const uint8_t* data, size_t count) override;

private:
    std::vector<uint8_t> fData;
    size_t fWindow;
};
