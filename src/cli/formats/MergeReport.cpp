/*
 * Puts merge conflicts into words for a person and into a JSON array for scripts. Both forms take
 * their wording from WordsOf, so a conflict kind is described in one place. The JSON also carries
 * the three values of each conflict, and it is built completely before a single write.
 */
#include "cli/formats/MergeReport.h"

#include "cli/formats/JsonText.h"
#include "cli/TextConversion.h"
#include "model/format/TStream.h"

namespace {

// The json word is a value that scripts may compare against; line is the sentence part shown to a
// person.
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
    case ConflictKind::ShortRecords:
        return {"short-records", "short records on one side cannot hold the other side's attributes or records "
                                 "below; kept as full records"};
    }
    // Reached only by a value that no case names. The switch has no default, so compilers that
    // check enum switches can point out a kind without words.
    return {"unknown", "conflict"};
}

void AppendValue(std::string& out, const ConflictValue& value)
{
    // An absent value must be tested before it is opened. What is not a string is taken as
    // int64_t, and std::get throws if the value holds another type.
    if (!value)
        out += "null";
    else if (const auto* text = std::get_if<std::u16string>(&*value))
        AppendJsonString(out, *text);
    else
        out += std::to_string(std::get<int64_t>(*value));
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
        // The path is written as it is, so the root block has an empty path here and not the "/"
        // of ConflictLine.
        AppendJsonString(json, conflict.path);
        json += ", \"kind\": \"";
        json += WordsOf(conflict.kind).json;
        json += "\", \"base\": ";
        AppendValue(json, conflict.base);
        json += ", \"ours\": ";
        AppendValue(json, conflict.ours);
        json += ", \"theirs\": ";
        AppendValue(json, conflict.theirs);
        json += '}';
    }
    json += conflicts.empty() ? "]\n" : "\n]\n";
    out.Write(json.data(), json.size());
}
