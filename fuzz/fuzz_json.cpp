// Any bytes given to the JSON import must be refused with a message or make a tree the writer can
// write; nothing may crash, hang or grow without bound.
#include "cli/CliError.h"
#include "cli/formats/JsonTree.h"
#include "model/format/TMemoryStream.h"
#include "model/tree/TItem.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::unique_ptr<TItem> root;
    try {
        root = ReadTreeJson(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    } catch (const CliError&) {
        return 0;
    }
    TMemoryStream out;
    root->SaveBlock(out);
    return 0;
}
