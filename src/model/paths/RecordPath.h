// The two ways a record is named in writing. The record path, as diff prints it and as msgctxt
// holds it: a step is the record's name, with "#n" for the n-th of several siblings of that name
// (always for an empty name), so a path stays the same while texts change and while records of
// other names come and go, and a repeated or empty name still names one record only. And the
// display path, as search prints it for a person: the names joined by " / ", nothing escaped,
// a nameless record as its step of the record path ("#1").
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class TItem;

struct PathStep {
    std::u16string name;
    uint32_t occurrence = 1;
};

using RecordPath = std::vector<PathStep>;

// One step of a record path: "\", "/" and "#" get a backslash, control characters and lone
// surrogates become \uXXXX, so every name has a spelling and steps never run into each other.
std::u16string FormatPathStep(std::u16string_view name, uint32_t occurrence);
// The steps of a record path, or nothing when it is not spelled exactly as FormatPathStep spells.
std::optional<RecordPath> ParseRecordPath(std::u16string_view path);

inline constexpr std::u16string_view kDisplayPathSeparator = u" / ";

// The record path of a record; ancestors: the items from root's child down to the record itself.
std::u16string FormatRecordPath(const TItem& root, const std::vector<const TItem*>& ancestors);
// The names of a display path, each taken as the first of its siblings of that name.
RecordPath ParseDisplayPath(std::u16string_view path);
