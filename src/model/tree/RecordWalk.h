// The records below a root in pre-order (view order), one at a time, with the rows that lead to
// each: a walk a caller may stop and take up again. Depth costs heap, not call stack.
#pragma once

#include "model/tree/TItem.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

class RecordWalk {
public:
    explicit RecordWalk(const TItem& root) : fFrames{{&root, 0}} {}

    // The next record, nullptr once past the last.
    const TItem* Next()
    {
        while (!fFrames.empty()) {
            Frame& frame = fFrames.back();
            if (frame.next == frame.item->Children().size()) {
                fFrames.pop_back();
                if (!fRows.empty()) {
                    fRows.pop_back();
                    fAncestors.pop_back();
                }
                continue;
            }
            const TItem* record = frame.item->Children()[frame.next];
            fRows.push_back(uint32_t(frame.next++));
            fAncestors.push_back(record);
            fFrames.push_back({record, 0});
            ++fPlace;
            return record;
        }
        return nullptr;
    }

    // Of the record Next returned last: its rows below the root, the items from the root's child
    // down to it, and its place in the tree's pre-order, the root's being 0.
    std::span<const uint32_t> Rows() const { return fRows; }
    std::span<const TItem* const> Ancestors() const { return fAncestors; }
    size_t Place() const { return fPlace; }

private:
    struct Frame {
        const TItem* item;
        size_t next;
    };
    std::vector<Frame> fFrames;
    std::vector<uint32_t> fRows;
    std::vector<const TItem*> fAncestors;
    size_t fPlace = 0;
};
