// A source text as the memory compares it: letter case folded, CR LF taken as one line break, and
// each unit weighing by what changing it changes in a translation, in halves: a digit 4, a letter
// 2, anything else (spaces, punctuation, line breaks) 1.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class ComparedText {
public:
    ComparedText() = default;
    explicit ComparedText(std::u16string_view text) { Assign(text); }

    // Reuses the buffers: a look-up assigns one candidate after another.
    void Assign(std::u16string_view text);

    size_t Size() const { return fUnits.size(); }
    const char16_t* Units() const { return fUnits.data(); }
    const uint8_t* Weights() const { return fWeights.data(); }
    uint32_t TotalWeight() const { return fTotal; }
    // At most the distance to other, from how many units of each kind the two hold alone: what a
    // look-up checks before it aligns them.
    uint32_t CountsBound(const ComparedText& other) const;

private:
    // Units counted by kind: a bin holds units of one weight only, so that a bin's weight is its
    // units' weight.
    static constexpr size_t kLetterBins = 64;
    static constexpr size_t kDigitBins = 16;
    static constexpr size_t kOtherBins = 16;
    static constexpr size_t kBins = kLetterBins + kDigitBins + kOtherBins;

    std::u16string fUnits;
    std::vector<uint8_t> fWeights;
    uint32_t fTotal = 0;
    int32_t fCounts[kBins] = {};
};

// One lookup per code unit for folding and for weighing, built once from Qt's character data:
// the callers that walk every unit of a million texts take the tables once.
struct UnitTables {
    char16_t folded[65536];
    // A unit's weight in an edit once folded: the same for a unit and its folded form.
    uint8_t weight[65536];
};
const UnitTables& TheUnitTables();

inline char16_t FoldedUnit(char16_t unit)
{
    return TheUnitTables().folded[unit];
}

inline uint8_t UnitWeight(char16_t unit)
{
    return TheUnitTables().weight[unit];
}

// The score of a against b (not the same code units) if it is at least least, else nothing.
std::optional<int> ComparedScoreAtLeast(const ComparedText& a, const ComparedText& b, int least);
