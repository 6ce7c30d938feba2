// Writes the JSON form of a tree: one record per line, so that version control shows a changed
// text as one changed line.
#include "cli/formats/JsonTree.h"

#include "cli/formats/JsonText.h"
#include "model/format/TStream.h"
#include "model/tree/TItem.h"
#include "model/tree/TreeWalk.h"

namespace {

constexpr size_t kFlushBytes = 64 * 1024;

void AppendRecord(std::string& out, const TItem& item, size_t depth)
{
    out += "    {\"depth\": " + std::to_string(depth);
    out += ", \"type\": " + std::to_string(item.FItemType);
    out += ", \"attr1\": " + std::to_string(item.FAttr1);
    out += ", \"attr2\": " + std::to_string(item.FAttr2);
    out += ", \"blockKind\": " + std::to_string(item.FBlockKind);
    out += ", \"count\": " + std::to_string(item.FCount);
    out += ", \"name\": ";
    AppendJsonString(out, item.FName);
    out += ", \"text\": ";
    AppendJsonString(out, item.FText);
    out += '}';
}

} // namespace

// Builds the text in a buffer and hands it on in pieces, so memory use does not grow with the
// whole tree.
void WriteTreeJson(const TItem& root, TStream& out)
{
    std::string buffer = "{\n  \"format\": \"lexorium-dat-json\",\n  \"version\": 1,\n";
    buffer += "  \"blockKind\": " + std::to_string(root.FBlockKind) + ",\n";
    buffer += "  \"count\": " + std::to_string(root.FCount) + ",\n";
    buffer += "  \"records\": [";
    bool first = true;
    WalkSubtree(
        root,
        [&](const TItem& item, const TItem* parent, size_t depth) {
            // The root comes without a parent and gets no record, because its blockKind and count
            // already stand in the header above.
            if (!parent)
                return;
            // The comma goes before each record except the first, so none is left hanging after
            // the last. The flag is needed because the buffer may have just been emptied by a
            // flush.
            buffer += first ? "\n" : ",\n";
            first = false;
            AppendRecord(buffer, item, depth);
            if (buffer.size() >= kFlushBytes) {
                out.Write(buffer.data(), buffer.size());
                buffer.clear();
            }
        },
        [](const TItem&, const TItem*) {});
    // Without records the array closes on its own line as []; otherwise the bracket goes on a new
    // line.
    buffer += first ? "]\n}\n" : "\n  ]\n}\n";
    out.Write(buffer.data(), buffer.size());
}
