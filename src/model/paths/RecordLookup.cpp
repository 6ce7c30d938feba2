/*
 * Turns a path that a person typed into the rows leading from the root to a record, and turns such
 * rows back into a record path. FindTypedRecord hands the text to FindAsTyped, which tries its
 * readings in a fixed order. Each reading is parsed into steps, and ChildRow resolves every step
 * among the children of the item reached so far. A reading that does not parse or leads nowhere
 * gives nullopt, which lets the next one try. Nothing is kept between calls.
 */
#include "model/paths/RecordLookup.h"

#include "model/tree/TItem.h"

#include <algorithm>

namespace {

bool IsBlank(char16_t unit)
{
    return unit == u' ' || unit == u'\t' || unit == u'\r' || unit == u'\n';
}

// Shrinks the view from both ends and copies nothing, so the result must not outlive the text it
// views.
std::u16string_view Trimmed(std::u16string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// The record path of a diff line: its sign, a blank, the path.
std::optional<std::u16string_view> DiffLinePath(std::u16string_view line)
{
    // The size is tested first because line[1] is read next. "~ " alone passes with an empty path,
    // which ParseRecordPath then refuses.
    if (line.size() < 2 || line[1] != u' ' || std::u16string_view(u"+-~").find(line[0]) == std::u16string_view::npos)
        return std::nullopt;
    return line.substr(2);
}

// The string of a PO line, `msgctxt "..."` or just `"..."`, with the escapes a path can need.
std::optional<std::u16string> PoStringValue(std::u16string_view line)
{
    constexpr std::u16string_view kKeyword = u"msgctxt";
    if (line.starts_with(kKeyword))
        line = Trimmed(line.substr(kKeyword.size()));
    // Two units at least, or a lone quote would count as both the opening and the closing one.
    if (line.size() < 2 || line.front() != u'"' || line.back() != u'"')
        return std::nullopt;
    line = line.substr(1, line.size() - 2);
    std::u16string value;
    for (size_t i = 0; i < line.size(); ++i) {
        // A bare quote inside means the string ended earlier, as in "A" "B", so the line is not
        // one string.
        if (line[i] == u'"')
            return std::nullopt;
        if (line[i] != u'\\') {
            value += line[i];
            continue;
        }
        // Only a backslash or a quote may follow a backslash: the path A\/B stands in the PO line
        // as A\\/B. When the backslash is the last unit, it escaped the closing quote and the
        // string has no end.
        if (++i == line.size() || (line[i] != u'\\' && line[i] != u'"'))
            return std::nullopt;
        value += line[i];
    }
    return value;
}

// The row of the step's record among parent's children.
std::optional<uint32_t> ChildRow(const TItem& parent, const PathStep& step)
{
    const auto& children = parent.Children();
    uint32_t seen = 0;
    for (size_t row = 0; row < children.size(); ++row) {
        // seen rises only on a matching name, as && tests the name first. Among A, B, A the step
        // A#2 skips row 0 with seen at 1 and returns row 2.
        if (children[row]->FName == step.name && ++seen == step.occurrence)
            return static_cast<uint32_t>(row);
    }
    return std::nullopt;
}

// A step "#n" is how a nameless record prints; a record of that very name comes first.
std::optional<ChildRows> FindByDisplayPath(const TItem& root, std::u16string_view path)
{
    ChildRows rows;
    const TItem* at = &root;
    for (const PathStep& step : ParseDisplayPath(path)) {
        std::optional<uint32_t> row = ChildRow(*at, step);
        if (!row) {
            // ParseDisplayPath leaves "#2" as a plain name. Read as a record path it becomes one
            // step with an empty name and occurrence 2, which finds the second nameless child.
            // Anything with a name or a second step is not such a mark.
            const std::optional<RecordPath> nameless = ParseRecordPath(step.name);
            if (nameless && nameless->size() == 1 && nameless->front().name.empty())
                row = ChildRow(*at, nameless->front());
        }
        if (!row)
            return std::nullopt;
        rows.push_back(*row);
        at = at->Children()[*row];
    }
    return rows;
}

std::optional<ChildRows> FindByRecordPath(const TItem& root, std::u16string_view path)
{
    const auto steps = ParseRecordPath(path);
    return steps ? FindRecordRows(root, *steps) : std::nullopt;
}

// The order settles ambiguous input: "~ A" is also a valid record path, so a record really named
// "~ A" is found before the diff reading drops the sign. What is left after removing a diff sign
// or PO quotes is read as a record path only, never as a display path.
std::optional<ChildRows> FindAsTyped(const TItem& root, std::u16string_view typed)
{
    if (auto rows = FindByRecordPath(root, typed))
        return rows;
    if (auto rows = FindByDisplayPath(root, typed))
        return rows;
    if (const auto path = DiffLinePath(typed)) {
        if (auto rows = FindByRecordPath(root, *path))
            return rows;
    }
    if (const auto path = PoStringValue(typed))
        return FindByRecordPath(root, *path);
    return std::nullopt;
}

} // namespace

std::optional<ChildRows> FindRecordRows(const TItem& root, const RecordPath& steps)
{
    ChildRows rows;
    const TItem* at = &root;
    for (const PathStep& step : steps) {
        const std::optional<uint32_t> row = ChildRow(*at, step);
        if (!row)
            return std::nullopt;
        rows.push_back(*row);
        at = at->Children()[*row];
    }
    return rows;
}

std::optional<ChildRows> FindTypedRecord(const TItem& root, std::u16string_view typed)
{
    if (auto rows = FindAsTyped(root, typed))
        return rows;
    const std::u16string_view trimmed = Trimmed(typed);
    // Equal sizes mean nothing was trimmed, and a second search would only repeat the first.
    if (trimmed.size() != typed.size())
        return FindAsTyped(root, trimmed);
    return std::nullopt;
}

std::u16string RecordPathOf(const TItem& root, const ChildRows& rows)
{
    std::u16string path;
    const TItem* parent = &root;
    for (const uint32_t row : rows) {
        const ItemList& siblings = parent->Children();
        const TItem& record = *siblings[row];
        const auto before = siblings.begin() + row;
        // One more than the same-named siblings before the record: row 2 among A, B, A has one A
        // before it, so it prints as A#2.
        const uint32_t occurrence = 1
            + uint32_t(std::count_if(siblings.begin(), before, [&record](const TItem* sibling) {
                  return sibling->FName == record.FName;
              }));
        if (parent != &root)
            path += u'/';
        path += FormatPathStep(record.FName, occurrence);
        parent = &record;
    }
    return path;
}
