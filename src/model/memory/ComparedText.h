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

private:
    std::u16string fUnits;
    std::vector<uint8_t> fWeights;
    uint32_t fTotal = 0;
};

char16_t FoldedUnit(char16_t unit);
// A folded unit's weight in an edit.
uint8_t UnitWeight(char16_t folded);
// What ComparedText(text).TotalWeight() is, without building it.
uint32_t ComparedWeight(std::u16string_view text);

// The score of a against b (not the same code units) if it is at least least, else nothing.
std::optional<int> ComparedScoreAtLeast(const ComparedText& a, const ComparedText& b, int least);
