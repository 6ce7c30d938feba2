#include "MergeReport.h"

#include "JsonText.h"
#include "TItem.h"
#include "TStream.h"
#include "TextConversion.h"

namespace {

struct KindWords {
    const char* json;
    const char* line;
};

KindWords WordsOf(ConflictKind kind)
{
    switch (kind) {
    case ConflictKind::Text: return {"text", "text changed on both sides"};
    case ConflictKind::Type: return {"type", "type changed on both sides"};
    case ConflictKind::Attribute1: return {"attribute1", "first attribute changed on both sides"};
    case ConflictKind::Attribute2: return {"attribute2", "second attribute changed on both sides"};
    case ConflictKind::BlockKind: return {"block-kind", "block kind changed on both sides"};
    case ConflictKind::AddedDifferently: return {"added", "added on both sides, differently"};
    case ConflictKind::RemovedInOurs: return {"removed-in-ours", "removed in ours, changed in theirs"};
    case ConflictKind::RemovedInTheirs: return {"removed-in-theirs", "changed in ours, removed in theirs"};
    }
    return {"unknown", "conflict"};
}

// The value of the field the conflict is about, in one version's record.
void AppendValue(std::string& out, ConflictKind kind, const TItem* record)
{
    if (!record) {
        out += "null";
        return;
    }
    switch (kind) {
    case ConflictKind::Type: out += std::to_string(record->FItemType); return;
    case ConflictKind::Attribute1: out += std::to_string(record->FAttr1); return;
    case ConflictKind::Attribute2: out += std::to_string(record->FAttr2); return;
    case ConflictKind::BlockKind: out += std::to_string(record->FBlockKind); return;
    default: AppendJsonString(out, record->FText); return;
    }
}

} // namespace

std::string ConflictLine(const MergeConflict& conflict)
{
    // The root block has no path of its own; "/" stands for it.
    const std::string path = conflict.path.empty() ? std::string("/") : ToUtf8(conflict.path);
    return "! " + path + ": " + WordsOf(conflict.kind).line + "\n";
}

void WriteConflictsJson(const std::vector<MergeConflict>& conflicts, TStream& out)
{
    std::string json = "[";
    for (size_t i = 0; i < conflicts.size(); ++i) {
        const MergeConflict& conflict = conflicts[i];
        json += i == 0 ? "\n  {\"path\": " : ",\n  {\"path\": ";
        AppendJsonString(json, conflict.path);
        json += ", \"kind\": \"";
        json += WordsOf(conflict.kind).json;
        json += "\", \"base\": ";
        AppendValue(json, conflict.kind, conflict.base);
        json += ", \"ours\": ";
        AppendValue(json, conflict.kind, conflict.ours);
        json += ", \"theirs\": ";
        AppendValue(json, conflict.kind, conflict.theirs);
        json += '}';
    }
    json += conflicts.empty() ? "]\n" : "\n]\n";
    out.Write(json.data(), json.size());
}
