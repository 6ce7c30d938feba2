/*
 * Turns names into path steps and back, and finds records by them. FormatPathStep defines the one
 * valid spelling; ParseRecordPath reads loosely and then formats each step again to reject any
 * other. WalkRecordPaths and RecordIndex both number equal names among siblings in child order
 * from 1, and must go on agreeing, since a path made by the one is looked up through the other.
 * Siblings "A", "B", "A" become A, B and A#2.
 */
#include "RecordPaths.h"

#include "StrictUtf8.h"
#include "TItem.h"
#include "TreeWalk.h"

#include <QChar>
#include <QString>
#include <QStringView>

#include <limits>

namespace {

using NameCounts = std::unordered_map<std::u16string_view, uint32_t>;

void AppendUnitEscape(std::u16string& out, char16_t unit)
{
    constexpr char16_t kHex[] = u"0123456789ABCDEF";
    out += u"\\u";
    for (int shift = 12; shift >= 0; shift -= 4)
        out += kHex[(unit >> shift) & 0xF];
}

// Lower-case digits are accepted here, but ParseRecordPath refuses them afterwards because
// FormatPathStep writes capitals.
std::optional<char16_t> ParseHexUnit(std::u16string_view digits)
{
    // An escape cut off by the end of the step arrives with fewer than four digits.
    if (digits.size() != 4)
        return std::nullopt;
    char16_t unit = 0;
    for (char16_t digit : digits) {
        const int value = (digit >= u'0' && digit <= u'9') ? digit - u'0'
            : (digit >= u'A' && digit <= u'F')   ? digit - u'A' + 10
            : (digit >= u'a' && digit <= u'f')   ? digit - u'a' + 10
                                                 : -1;
        if (value < 0)
            return std::nullopt;
        unit = char16_t(unit * 16 + value);
    }
    return unit;
}

// Gives nothing for no digits, for zero and for anything above the 32-bit range.
std::optional<uint32_t> ParseOccurrence(std::u16string_view digits)
{
    uint64_t value = 0;
    for (char16_t digit : digits) {
        if (digit < u'0' || digit > u'9')
            return std::nullopt;
        value = value * 10 + (digit - u'0');
        // Checked after each digit, so value stays below 2^32 before the next multiplication and
        // the 64-bit sum cannot overflow.
        if (value > std::numeric_limits<uint32_t>::max())
            return std::nullopt;
    }
    if (value == 0)
        return std::nullopt;
    return static_cast<uint32_t>(value);
}

// Undoes the escapes of one step, already cut from its path. Without a "#" the occurrence stays 1.
std::optional<PathStep> ParseStep(std::u16string_view text)
{
    PathStep step;
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        // An unescaped "#" ends the name, and all that follows must be the number.
        if (unit == u'#') {
            const auto occurrence = ParseOccurrence(text.substr(i + 1));
            if (!occurrence)
                return std::nullopt;
            step.occurrence = *occurrence;
            return step;
        }
        if (unit != u'\\') {
            step.name += unit;
            continue;
        }
        // A backslash with nothing after it escapes nothing.
        if (++i == text.size())
            return std::nullopt;
        if (text[i] == u'u') {
            const auto escaped = ParseHexUnit(text.substr(i + 1, 4));
            if (!escaped)
                return std::nullopt;
            step.name += *escaped;
            // Leaves i on the last hex digit; the loop's own step moves past it.
            i += 4;
        } else if (text[i] == u'\\' || text[i] == u'/' || text[i] == u'#') {
            step.name += text[i];
        } else {
            return std::nullopt;
        }
    }
    return step;
}

} // namespace

// The name "a/b" with occurrence 2 gives a\/b#2.
std::string FormatPathStep(std::u16string_view name, uint32_t occurrence)
{
    std::u16string step;
    step.reserve(name.size() + 4);
    for (size_t i = 0; i < name.size(); ++i) {
        const char16_t unit = name[i];
        if (unit == u'\\' || unit == u'/' || unit == u'#') {
            step += u'\\';
            // A proper surrogate pair is copied whole, so that only a lone half reaches the escape
            // below.
            step += unit;
        } else if (QChar::isHighSurrogate(unit) && i + 1 < name.size() && QChar::isLowSurrogate(name[i + 1])) {
            step += unit;
            step += name[++i];
        } else if (unit < 0x20 || unit == 0x7F || QChar::isSurrogate(unit)) {
            AppendUnitEscape(step, unit);
        } else {
            step += unit;
        }
    }
    // Without "#1" an empty name would give an empty step. For other names the first occurrence is
    // left unmarked.
    if (name.empty() || occurrence > 1)
        step += u'#' + QString::number(occurrence).toStdU16String();
    return QStringView(step).toUtf8().toStdString();
}

// An empty path, or one with a slash at either end, holds an empty step; that would be spelled
// "#1", so the path is refused.
std::optional<std::vector<PathStep>> ParseRecordPath(std::string_view path)
{
    std::vector<PathStep> steps;
    for (;;) {
        // A separator is a "/" that no backslash escapes; both are ASCII, so bytes will do.
        size_t end = 0;
        while (end < path.size() && path[end] != '/')
            end += path[end] == '\\' ? 2 : 1;
        // A final backslash makes the scan jump one past the end.
        end = std::min(end, path.size());
        const std::string_view spelling = path.substr(0, end);
        const auto text = FromUtf8Strict(spelling);
        auto step = text ? ParseStep(*text) : std::nullopt;
        // Only the spelling FormatPathStep gives is a path, so that no record has two.
        if (!step || FormatPathStep(step->name, step->occurrence) != spelling)
            return std::nullopt;
        steps.push_back(std::move(*step));
        if (end == path.size())
            return steps;
        path.remove_prefix(end + 1);
    }
}

// Builds all paths in one string that grows on entering a record and shrinks on leaving it, so a
// visitor that keeps the path must copy it.
void WalkRecordPaths(const TItem& root, const std::function<void(const RecordVisit&)>& visit)
{
    // For each open item, the names counted so far among its children and the path's length before
    // its own step.
    struct Frame {
        NameCounts seen;
        size_t pathLength;
    };
    std::vector<Frame> frames;
    std::string path;
    WalkSubtree(
        root,
        [&](const TItem& item, const TItem* parent) {
            const size_t length = path.size();
            if (parent) {
                // The top frame is the parent's, because frames are pushed on entry and popped on
                // leaving.
                const uint32_t occurrence = ++frames.back().seen[item.FName];
                if (parent != &root)
                    path += '/';
                path += FormatPathStep(item.FName, occurrence);
                visit({item, *parent, occurrence, path});
            }
            // The root gets a frame too, which counts the top records.
            frames.push_back({{}, length});
        },
        [&](const TItem&, const TItem*) {
            path.resize(frames.back().pathLength);
            frames.pop_back();
        });
}

size_t RecordIndex::KeyHash::operator()(const Key& key) const
{
    // The parent is hashed by address: equal names under different parents are different keys.
    const size_t parent = std::hash<const void*>()(key.parent);
    const size_t name = std::hash<std::u16string_view>()(key.name);
    return (parent * 31 + name) * 31 + key.occurrence;
}

// Enters every child under its parent, name and occurrence. The keys view the names, so the index
// must not outlive the tree or a change of names.
RecordIndex::RecordIndex(TItem& root)
    : fRoot(root)
{
    WalkSubtree(
        root,
        [this](TItem& item, TItem*) {
            // Fresh for each parent, as occurrences count among siblings only.
            NameCounts seen;
            for (const auto& child : item.Children())
                fChildren.emplace(Key{&item, child->FName, ++seen[child->FName]}, child);
        },
        [](TItem&, TItem*) {});
}

TItem* RecordIndex::Child(const TItem& parent, std::u16string_view name, uint32_t occurrence) const
{
    const auto found = fChildren.find(Key{&parent, name, occurrence});
    return found == fChildren.end() ? nullptr : found->second;
}

// Goes down one step at a time. When a step fails, parent is left at the last record reached; with
// no steps it is not set at all.
TItem* RecordIndex::Find(const std::vector<PathStep>& steps, const TItem*& parent) const
{
    TItem* record = &fRoot;
    for (const PathStep& step : steps) {
        parent = record;
        record = Child(*record, step.name, step.occurrence);
        if (!record)
            return nullptr;
    }
    // No steps lead to the root itself, which is not a record.
    return record == &fRoot ? nullptr : record;
}
