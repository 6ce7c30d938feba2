// Any bytes must load without a crash, a hang or unbounded memory; a file the reader does not
// call damaged must write back as exactly the bytes its root block took. Read as a file is, its
// texts left in the bytes read, the same bytes must give the same tree, and a save that takes
// stretches from those bytes must be the record-by-record save, damaged or not.
#include "model/format/DatWriter.h"
#include "model/format/TMemoryStream.h"
#include "model/format/TSpanStream.h"
#include "model/tree/FileBuffer.h"
#include "model/tree/TItem.h"

#include <cstdlib>
#include <cstring>

namespace {

std::vector<uint8_t> RecordByRecord(const TItem& root)
{
    TMemoryStream out;
    root.SaveBlock(out);
    return out.Bytes();
}

// The tree of the bytes read whole into a buffer it keeps, as a file is opened; their save must be
// the record-by-record save of expected.
void ReadInPlace(const uint8_t* data, size_t size, const TItem& expected, const TStream& expectedStream)
{
    FileBuffer bytes(size);
    if (size > 0)
        std::memcpy(bytes.Data(), data, size);
    bytes.SetSize(size);
    TItem root;
    TSpanStream in(root.KeepFileBytes(std::move(bytes)).Bytes());
    root.LoadBlock(in);
    root.CombinedText();
    uint32_t matches = 0;
    root.Search(u"A", matches);
    if (in.Position() != expectedStream.Position() || in.TruncatedAt() != expectedStream.TruncatedAt())
        std::abort();
    TMemoryStream reused;
    SaveBlockReusingFile(root, reused);
    if (reused.Bytes() != RecordByRecord(root) || reused.Bytes() != RecordByRecord(expected))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TMemoryStream in(std::vector<uint8_t>(data, data + size));
    TItem root;
    root.LoadBlock(in);
    root.CountItems();
    root.CombinedText();
    uint32_t matches = 0;
    root.Search(u"A", matches);
    ReadInPlace(data, size, root, in);
    if (in.TruncatedAt())
        return 0;

    const std::vector<uint8_t> written = RecordByRecord(root);
    const auto consumed = static_cast<size_t>(in.Position());
    if (written.size() != consumed || std::memcmp(written.data(), data, consumed) != 0)
        std::abort();
    return 0;
}
