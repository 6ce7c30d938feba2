// The bytes of a file read whole in one buffer of our own, which the tree's texts then refer to
// instead of copies. Private memory, not a mapping: a file that changes or shrinks on disk while
// it is open changes nothing under the tree, where a mapping would change its texts or fault.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

class FileBuffer {
public:
    // Room for capacity bytes, none of them yet read.
    explicit FileBuffer(size_t capacity);
    ~FileBuffer();
    FileBuffer(FileBuffer&& other) noexcept;
    FileBuffer& operator=(FileBuffer&& other) noexcept;
    FileBuffer(const FileBuffer&) = delete;
    FileBuffer& operator=(const FileBuffer&) = delete;

    // Keeps the bytes read and makes room for at least capacity.
    void Grow(size_t capacity);
    uint8_t* Data() { return fData; }
    const uint8_t* Data() const { return fData; }
    size_t Capacity() const { return fCapacity; }
    // The bytes read, the first of the room.
    size_t Size() const { return fSize; }
    void SetSize(size_t size) { fSize = size; }
    std::span<const uint8_t> Bytes() const { return {fData, fSize}; }
    // Whether bytes lies among the bytes read.
    bool Holds(const void* bytes) const;

private:
    uint8_t* fData = nullptr;
    size_t fCapacity = 0;
    size_t fSize = 0;
};
