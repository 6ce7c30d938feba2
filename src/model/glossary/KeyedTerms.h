// The glossary's terms by a 64-bit key (a word's key, or the keys of two words), in one flat table
// built once: a look-up is a multiplication and a probe or two, where a node-based map would
// divide and chase pointers for every word of every text.
#pragma once

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

class KeyedTerms {
public:
    KeyedTerms() = default;
    // pairs: key and term, in any order, repeats allowed.
    explicit KeyedTerms(std::vector<std::pair<uint64_t, uint32_t>> pairs);

    bool Empty() const { return fTerms.empty(); }
    // The terms of key, in increasing order.
    std::span<const uint32_t> Find(uint64_t key) const
    {
        if (fSlots.empty())
            return {};
        for (size_t at = Home(key);; at = (at + 1) & (fSlots.size() - 1)) {
            const Slot& slot = fSlots[at];
            if (slot.begin == slot.end)
                return {};
            if (slot.key == key)
                return {fTerms.data() + slot.begin, size_t(slot.end - slot.begin)};
        }
    }

private:
    // An empty slot has no terms.
    struct Slot {
        uint64_t key = 0;
        uint32_t begin = 0;
        uint32_t end = 0;
    };

    size_t Home(uint64_t key) const { return size_t((key * 0x9E3779B97F4A7C15ull) >> fShift); }

    std::vector<Slot> fSlots;
    std::vector<uint32_t> fTerms;
    unsigned fShift = 64;
};
