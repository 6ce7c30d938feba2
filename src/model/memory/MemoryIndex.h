// The sources of one memory indexed for exact and near look-ups. Built once, in the background,
// and then only read: any thread may look up in it.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

class MemoryIndex {
public:
    struct Hit {
        uint32_t unit;
        int score;
    };

    // Indexes sources, unit i's source being sources[i]; the texts they view outlive the index.
    // Nothing when cancel is set before it is done.
    static std::optional<MemoryIndex> Build(std::vector<std::u16string_view> sources,
                                            const std::atomic<bool>* cancel = nullptr);

    uint32_t Size() const { return uint32_t(fSources.size()); }
    std::u16string_view Source(uint32_t unit) const { return fSources[unit]; }
    // The units whose source is exactly source, ascending.
    std::vector<uint32_t> Exact(std::u16string_view source) const;
    // The units whose source is not source but scores at least threshold against it (MatchScore),
    // best first and at most limit of them.
    std::vector<Hit> Near(std::u16string_view source, int threshold, size_t limit) const;
    // What the index holds besides the texts.
    size_t MemoryBytes() const;

private:
    struct Keyed {
        uint64_t hash;
        uint32_t unit;
    };

    std::vector<std::u16string_view> fSources;
    // Every unit by the hash of its source, ascending by hash, then by unit.
    std::vector<Keyed> fByHash;
};
