#include "model/tree/FileBuffer.h"

#include "model/tree/HugePages.h"

#include <cstring>
#include <functional>
#include <new>
#include <utility>

namespace {

// Aligned for any unit the texts are read as; the buffer starts even, so a text at an even file
// offset is aligned where it lies.
constexpr std::align_val_t kAlignment{64};

uint8_t* Allocate(size_t capacity)
{
    auto* data = static_cast<uint8_t*>(::operator new(capacity == 0 ? 1 : capacity, kAlignment));
    AdviseHugePages(data, capacity);
    return data;
}

} // namespace

FileBuffer::FileBuffer(size_t capacity)
    : fData(Allocate(capacity))
    , fCapacity(capacity)
{
}

FileBuffer::~FileBuffer()
{
    if (fData)
        ::operator delete(fData, kAlignment);
}

FileBuffer::FileBuffer(FileBuffer&& other) noexcept
    : fData(std::exchange(other.fData, nullptr))
    , fCapacity(std::exchange(other.fCapacity, 0))
    , fSize(std::exchange(other.fSize, 0))
{
}

FileBuffer& FileBuffer::operator=(FileBuffer&& other) noexcept
{
    std::swap(fData, other.fData);
    std::swap(fCapacity, other.fCapacity);
    std::swap(fSize, other.fSize);
    return *this;
}

void FileBuffer::Grow(size_t capacity)
{
    if (capacity <= fCapacity)
        return;
    FileBuffer grown(capacity);
    std::memcpy(grown.fData, fData, fSize);
    grown.fSize = fSize;
    *this = std::move(grown);
}

bool FileBuffer::Holds(const void* bytes) const
{
    // Compared as pointers of no one object would be unspecified; std::less orders them all.
    const auto* byte = static_cast<const uint8_t*>(bytes);
    return !std::less<const uint8_t*>()(byte, fData) && std::less<const uint8_t*>()(byte, fData + fSize);
}
