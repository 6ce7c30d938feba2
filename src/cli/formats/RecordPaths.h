// The record paths of a whole tree, for the commands that print or look up many records; the
// spelling of a path is the model's.
#pragma once

#include "model/paths/RecordPath.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

class TItem;

struct RecordVisit {
    const TItem& record;
    const TItem& parent;
    uint32_t occurrence;
    // In UTF-8.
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
    TItem* Find(const RecordPath& steps, const TItem*& parent) const;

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
