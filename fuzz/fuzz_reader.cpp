// Any bytes must load without a crash, a hang or unbounded memory; a file the reader does not
// call damaged must write back as exactly the bytes its root block took.
#include "model/format/TMemoryStream.h"
#include "model/tree/TItem.h"

#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TMemoryStream in(std::vector<uint8_t>(data, data + size));
    TItem root;
    root.LoadBlock(in);
    root.CountItems();
    root.CombinedText();
    uint32_t matches = 0;
    root.Search(u"A", matches);
    if (in.TruncatedAt())
        return 0;

    TMemoryStream out;
    root.SaveBlock(out);
    const std::vector<uint8_t>& written = out.Bytes();
    const auto consumed = static_cast<size_t>(in.Position());
    if (written.size() != consumed || std::memcmp(written.data(), data, consumed) != 0)
        std::abort();
    return 0;
}
