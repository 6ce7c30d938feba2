// Paths that name a record for translators and their tools. A step is the record's name, with
// "#n" for the n-th of several siblings of that name (always for an empty name): a path stays
// the same while texts change and while records of other names come and go, and a repeated or
// empty name still names one record only.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class TItem;

struct PathStep {
    std::u16string name;
    uint32_t occurrence = 1;
};

// One step in UTF-8: "\", "/" and "#" get a backslash, control characters and lone surrogates
// become \uXXXX, so every name has a spelling and steps never run into each other.
std::string FormatPathStep(std::u16string_view name, uint32_t occurrence);
// The steps of a UTF-8 path, or nothing when it is not spelled exactly as FormatPathStep spells.
std::optional<std::vector<PathStep>> ParseRecordPath(std::string_view path);

struct RecordVisit {
    const TItem& record;
    const TItem& parent;
    uint32_t occurrence;
    const std::string& path;
};

// Every record below root in file order, with its path; depth costs heap, not call stack.
void WalkRecordPaths(const TItem& root, const std::function<void(const RecordVisit&)>& visit);

// Looks records up by their steps with one pass over the tree, not one per lookup.
class RecordIndex {
public:
    explicit RecordIndex(TItem& root);

    TItem* Child(const TItem& parent, std::u16string_view name, uint32_t occurrence) const;
    // The record the steps lead to from the root, or nullptr; parent receives its parent.
    TItem* Find(const std::vector<PathStep>& steps, const TItem*& parent) const;

private:
    struct Key {
        const TItem* parent;
        std::u16string_view name;
        uint32_t occurrence;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& key) const;
    };

    TItem& fRoot;
    std::unordered_map<Key, TItem*, KeyHash> fChildren;
};
