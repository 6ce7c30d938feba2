// Writes the JSON form of a tree: one record per line, so that version control shows a changed
// text as one changed line.
#include "JsonTree.h"

#include "TItem.h"
#include "TStream.h"
#include "TreeWalk.h"

#include <QChar>

namespace {

constexpr size_t kFlushBytes = 64 * 1024;

void AppendUtf8(std::string& out, char32_t point)
{
    if (point < 0x80) {
        out += char(point);
    } else if (point < 0x800) {
        out += char(0xC0 | (point >> 6));
        out += char(0x80 | (point & 0x3F));
    } else if (point < 0x10000) {
        out += char(0xE0 | (point >> 12));
        out += char(0x80 | ((point >> 6) & 0x3F));
        out += char(0x80 | (point & 0x3F));
    } else {
        out += char(0xF0 | (point >> 18));
        out += char(0x80 | ((point >> 12) & 0x3F));
        out += char(0x80 | ((point >> 6) & 0x3F));
        out += char(0x80 | (point & 0x3F));
    }
}

// UTF-8 cannot hold a lone surrogate, so it stays the \uXXXX escape JSON has for any code unit.
void AppendJsonString(std::string& out, std::u16string_view text)
{
    constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        switch (unit) {
        case u'"': out += "\\\""; continue;
        case u'\\': out += "\\\\"; continue;
        case u'\b': out += "\\b"; continue;
        case u'\f': out += "\\f"; continue;
        case u'\n': out += "\\n"; continue;
        case u'\r': out += "\\r"; continue;
        case u'\t': out += "\\t"; continue;
        default: break;
        }
        if (QChar::isHighSurrogate(unit) && i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1])) {
            AppendUtf8(out, QChar::surrogateToUcs4(unit, text[i + 1]));
            ++i;
        } else if (unit < 0x20 || QChar::isSurrogate(unit)) {
            out += "\\u";
            for (int shift = 12; shift >= 0; shift -= 4)
                out += kHex[(unit >> shift) & 0xF];
        } else {
            AppendUtf8(out, unit);
        }
    }
    out += '"';
}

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
            if (!parent)
                return;
            buffer += first ? "\n" : ",\n";
            first = false;
            AppendRecord(buffer, item, depth);
            if (buffer.size() >= kFlushBytes) {
                out.Write(buffer.data(), buffer.size());
                buffer.clear();
            }
        },
        [](const TItem&, const TItem*) {});
    buffer += first ? "]\n}\n" : "\n  ]\n}\n";
    out.Write(buffer.data(), buffer.size());
}
