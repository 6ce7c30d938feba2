#include "model/format/StretchWriter.h"

#include "model/format/TStream.h"
#include "model/tree/FileBuffer.h"
#include "model/tree/WideText.h"

namespace {

constexpr uint8_t kTerminator[2] = {0, 0};

// A field is a few bytes, a text a few dozen: a call to memcmp would cost more than the look.
bool SameBytes(const uint8_t* left, const uint8_t* right, size_t count)
{
    uint8_t differ = 0;
    for (size_t i = 0; i < count; ++i)
        differ |= left[i] ^ right[i];
    return differ == 0;
}

} // namespace

StretchWriter::StretchWriter(TStream& stream, std::span<const FileBuffer> files)
    : fStream(stream)
    , fFiles(files)
{
}

void StretchWriter::Bytes(const uint8_t* bytes, size_t count)
{
    const bool fileGoesOn = fFile && count <= static_cast<size_t>(fFile->Data() + fFile->Size() - fEnd)
        && SameBytes(fEnd, bytes, count);
    if (fileGoesOn)
        fEnd += count;
    else
        Put(bytes, count, nullptr, nullptr);
}

void StretchWriter::Text(const WideText& text)
{
    const auto* units = reinterpret_cast<const uint8_t*>(text.data());
    const size_t count = text.size() * 2;
    const FileBuffer* file = text.InFile() ? FileHolding(units) : nullptr;
    if (!file) {
        Bytes(units, count);
        Bytes(kTerminator, 2);
        return;
    }
    if (!text.Shifted()) {
        // The terminator follows the units where the file had it: no string moves over another's.
        Take(*file, units, count + 2);
        return;
    }
    // The units moved one byte on over the terminator's first byte; its second is still there,
    // and after it the file's next field.
    Take(*file, units, count + 1);
    Put(kTerminator, 1, file, units + count + 1);
}

void StretchWriter::Finish()
{
    Flush();
    fFile = nullptr;
}

const FileBuffer* StretchWriter::FileHolding(const uint8_t* bytes) const
{
    if (fFile && fFile->Holds(bytes))
        return fFile;
    for (const FileBuffer& file : fFiles) {
        if (file.Holds(bytes))
            return &file;
    }
    return nullptr;
}

void StretchWriter::Take(const FileBuffer& file, const uint8_t* bytes, size_t count)
{
    if (fFile != &file || fEnd != bytes) {
        Flush();
        fFile = &file;
        fBegin = bytes;
    }
    fEnd = bytes + count;
}

void StretchWriter::Put(const uint8_t* bytes, size_t count, const FileBuffer* file, const uint8_t* next)
{
    Flush();
    fStream.Write(bytes, count);
    fFile = file;
    fBegin = fEnd = next;
}

void StretchWriter::Flush()
{
    if (fFile && fEnd != fBegin)
        fStream.Write(fBegin, static_cast<size_t>(fEnd - fBegin));
    fBegin = fEnd;
}
