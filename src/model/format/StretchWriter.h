// The writer's output for a tree whose texts lie in a file's bytes: whatever the record-by-record
// writer would write, but each stretch of it that the file's bytes already hold, where they hold
// it, goes out as one write of those bytes. Every stretch is checked as it grows (a field's bytes
// against the file's next bytes, a text by where its units lie), so the output is the same byte
// for byte however the tree was edited, and a file with few edits is saved as a copy.
// Texts go out as they lie in memory: for little-endian machines only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

class FileBuffer;
class TStream;
class WideText;

class StretchWriter {
public:
    // files: the bytes the tree's texts may lie in, unchanged while this writer lives.
    StretchWriter(TStream& stream, std::span<const FileBuffer> files);

    // A field's bytes.
    void Bytes(const uint8_t* bytes, size_t count);
    // A zero-terminated string.
    void Text(const WideText& text);
    // Writes the stretch pending; call it before the stream is flushed.
    void Finish();

private:
    const FileBuffer* FileHolding(const uint8_t* bytes) const;
    // Continues the stretch with the file's bytes [bytes, bytes + count), or starts one there.
    void Take(const FileBuffer& file, const uint8_t* bytes, size_t count);
    // Writes bytes as they are and starts an empty stretch at next, where the file's bytes that
    // should follow lie; null for none.
    void Put(const uint8_t* bytes, size_t count, const FileBuffer* file, const uint8_t* next);
    void Flush();

    TStream& fStream;
    std::span<const FileBuffer> fFiles;
    // The stretch pending, [fBegin, fEnd) of fFile's bytes; no file while no stretch can go on.
    const FileBuffer* fFile = nullptr;
    const uint8_t* fBegin = nullptr;
    const uint8_t* fEnd = nullptr;
};
