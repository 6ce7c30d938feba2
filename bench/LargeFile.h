// Deterministic generator of large, realistic resource trees for benchmarks.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

class ReferenceMatch;
class TItem;

// A root of about `records` records: nested full-record branches three to five levels deep,
// short-record blocks, keys as names and Russian texts of 3 to 40 words, some multi-line.
std::unique_ptr<TItem> MakeLargeTree(int32_t records, uint32_t seed);

// A translation pair from the generator: the reference is the generated tree, the edited tree the
// same with every other text translated ("Перевод " put before it), and their match.
struct LargePair {
    LargePair(int32_t records, uint32_t seed);
    ~LargePair();

    std::unique_ptr<TItem> reference;
    std::unique_ptr<TItem> edited;
    std::unique_ptr<ReferenceMatch> match;
};

// One object made for a size at a time, kept for the next benchmark of that size: the largest
// take gigabytes, and making them takes seconds.
template <class Made>
Made& CachedBySize(int64_t records)
{
    static int64_t cachedSize = -1;
    static std::unique_ptr<Made> cached;
    if (cachedSize != records) {
        cached.reset();
        cached = std::make_unique<Made>(int32_t(records));
        cachedSize = records;
    }
    return *cached;
}

// Where the generated files and the benchmarks' outputs go: $LEXORIUM_BENCH_DATA, else
// lexorium-bench in the temporary folder.
std::string DataFolder();

// The path of a generated file of that size, written into folder on first use.
std::string LargeFilePath(const std::string& folder, int32_t records);

// The path of a reference for the generated file of that size, written into folder on first use:
// the same tree with one text in 50 changed and one name in 200 changed, so that records differ,
// are missing from the reference and are only in it.
std::string LargeReferencePath(const std::string& folder, int32_t records);

// The path of a new version of the generated file of that size, as a game update makes it, written
// into folder on first use: one text in 40 changed, one leaf in 300 renamed (removed, and another
// added in its place), and a leaf appended to one branch in 100. With the reference as a
// translation of the generated file, the three are a merge's base, ours and theirs.
std::string LargeUpdatePath(const std::string& folder, int32_t records);

// Words the generator uses often and almost never, for the search benchmarks.
inline constexpr char16_t kCommonWord[] = u"КОРАБЛЬ";
inline constexpr char16_t kRareWord[] = u"КВАЗАР";
