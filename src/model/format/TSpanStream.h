// A stream that reads bytes someone else keeps, all of them in one window; it takes no writes.
#pragma once

#include "model/format/TStream.h"

class TSpanStream final : public TStream {
public:
    explicit TSpanStream(std::span<const uint8_t> bytes) : fBytes(bytes) {}

protected:
    std::span<const uint8_t> FetchAt(int64_t offset) override;
    void WriteSink(const uint8_t* data, size_t count) override;

private:
    std::span<const uint8_t> fBytes;
};
