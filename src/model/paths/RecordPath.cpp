/*
 * Spells record paths and reads them back, and splits display paths. FormatPathStep sets the one
 * valid spelling of a step; ParseStep is more lenient, and ParseRecordPath makes up for that by
 * formatting each parsed step again and comparing the texts. The escapes in the two functions
 * therefore have to change together. FormatRecordPath takes its occurrence numbers from a scan of
 * the siblings on each level, while display paths carry no escapes and are merely cut at their
 * separator.
 */
#include "model/paths/RecordPath.h"

#include "model/tree/TItem.h"

#include <algorithm>
#include <limits>

namespace {

bool IsHighSurrogate(char16_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLowSurrogate(char16_t unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

void AppendUnitEscape(std::u16string& out, char16_t unit)
{
    constexpr char16_t kHex[] = u"0123456789ABCDEF";
    out += u"\\u";
    for (int shift = 12; shift >= 0; shift -= 4)
        out += kHex[(unit >> shift) & 0xF];
}

void AppendNumber(std::u16string& out, uint32_t value)
{
    for (char digit : std::to_string(value))
        out += char16_t(digit);
}

std::optional<char16_t> ParseHexUnit(std::u16string_view digits)
{
    // The caller's substr comes out shorter near the end of the text, and a cut-off escape is
    // refused here. Lowercase digits are accepted below, but ParseRecordPath still refuses them,
    // as AppendUnitEscape writes uppercase.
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

std::optional<uint32_t> ParseOccurrence(std::u16string_view digits)
{
    // 64 bits hold the value before the range test: it is at most 4294967295 when multiplied by
    // ten, so the product cannot overflow. 4294967296 is refused.
    uint64_t value = 0;
    for (char16_t digit : digits) {
        if (digit < u'0' || digit > u'9')
            return std::nullopt;
        value = value * 10 + (digit - u'0');
        if (value > std::numeric_limits<uint32_t>::max())
            return std::nullopt;
    }
    // Catches "A#0" as well as "A#", where no digit was read and value is still zero.
    if (value == 0)
        return std::nullopt;
    return static_cast<uint32_t>(value);
}

std::optional<PathStep> ParseStep(std::u16string_view text)
{
    PathStep step;
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        // An unescaped "#" ends the name, and all that follows must be the number, so "A#2#3"
        // fails in ParseOccurrence.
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
        if (++i == text.size())
            return std::nullopt;
        if (text[i] == u'u') {
            const auto escaped = ParseHexUnit(text.substr(i + 1, 4));
            if (!escaped)
                return std::nullopt;
            step.name += *escaped;
            // Stops on the last hex digit; the loop's own ++i moves past it.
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

std::u16string FormatPathStep(std::u16string_view name, uint32_t occurrence)
{
    std::u16string step;
    step.reserve(name.size() + 4);
    for (size_t i = 0; i < name.size(); ++i) {
        const char16_t unit = name[i];
        // The tests depend on their order: a surrogate pair has to be copied whole before the last
        // test, which would escape each of its halves as a lone one.
        if (unit == u'\\' || unit == u'/' || unit == u'#') {
            step += u'\\';
            step += unit;
        } else if (IsHighSurrogate(unit) && i + 1 < name.size() && IsLowSurrogate(name[i + 1])) {
            step += unit;
            step += name[++i];
        } else if (unit < 0x20 || unit == 0x7F || IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
            AppendUnitEscape(step, unit);
        } else {
            step += unit;
        }
    }
    // The first of its name goes without a number, an empty name never does: A and 1 give "A", A
    // and 2 give "A#2", an empty name and 1 give "#1".
    if (name.empty() || occurrence > 1) {
        step += u'#';
        AppendNumber(step, occurrence);
    }
    return step;
}

std::optional<RecordPath> ParseRecordPath(std::u16string_view path)
{
    RecordPath steps;
    for (;;) {
        // A separator is a "/" that no backslash escapes.
        size_t end = 0;
        // A backslash takes the next unit with it, so in A\/B/C the first "/" is stepped over and
        // end stops at 4, before C.
        while (end < path.size() && path[end] != u'/')
            end += path[end] == u'\\' ? 2 : 1;
        // A backslash at the very end carries end one past the text. Without the clamp the end
        // test below would miss and remove_prefix would cut too much.
        end = std::min(end, path.size());
        const std::u16string_view spelling = path.substr(0, end);
        auto step = ParseStep(spelling);
        // Only the spelling FormatPathStep gives is a path, so that no record has two.
        if (!step || FormatPathStep(step->name, step->occurrence) != spelling)
            return std::nullopt;
        steps.push_back(std::move(*step));
        // No separator was left. After a trailing "/" the loop runs once more on an empty rest
        // instead, and since an empty name is spelled "#1", "A/" is refused, as is an empty path.
        if (end == path.size())
            return steps;
        path.remove_prefix(end + 1);
    }
}

std::u16string FormatRecordPath(const TItem& root, const std::vector<const TItem*>& ancestors)
{
    std::u16string path;
    const TItem* parent = &root;
    for (const TItem* item : ancestors) {
        uint32_t occurrence = 0;
        for (const TItem* sibling : parent->Children()) {
            // Counts the item itself too, so its first occurrence is 1; the break keeps later
            // namesakes out.
            occurrence += sibling->FName == item->FName ? 1 : 0;
            if (sibling == item)
                break;
        }
        if (parent != &root)
            path += u'/';
        path += FormatPathStep(item->FName, occurrence);
        parent = item;
    }
    return path;
}

RecordPath ParseDisplayPath(std::u16string_view path)
{
    RecordPath steps;
    for (;;) {
        const size_t end = path.find(kDisplayPathSeparator);
        steps.push_back({std::u16string(path.substr(0, end)), 1});
        // Has to come before the cut, because adding the separator's size to npos would wrap
        // around. An empty path gives one step with an empty name.
        if (end == std::u16string_view::npos)
            return steps;
        path.remove_prefix(end + kDisplayPathSeparator.size());
    }
}
