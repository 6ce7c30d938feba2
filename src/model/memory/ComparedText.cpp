#include "model/memory/ComparedText.h"

#include <QChar>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <memory>

namespace {

// In halves, so that the lightest is a whole unit.
constexpr uint8_t kDigitWeight = 4;
constexpr uint8_t kLetterWeight = 2;
constexpr uint8_t kOtherWeight = 1;

bool CrLfAt(std::u16string_view text, size_t i)
{
    return text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n';
}

} // namespace

const UnitTables& TheUnitTables()
{
    static const auto tables = [] {
        auto result = std::make_unique<UnitTables>();
        for (char32_t code = 0; code < 65536; ++code) {
            const QChar unit(static_cast<char16_t>(code));
            const QChar folded = unit.isSurrogate() ? unit : unit.toCaseFolded();
            result->folded[code] = folded.unicode();
            result->weight[code] = folded.isSurrogate() ? kOtherWeight
                                 : folded.isDigit()     ? kDigitWeight
                                 : folded.isLetter()    ? kLetterWeight
                                                        : kOtherWeight;
        }
        return result;
    }();
    return *tables;
}

void ComparedText::Assign(std::u16string_view text)
{
    const UnitTables& tables = TheUnitTables();
    fUnits.resize(text.size());
    fWeights.resize(text.size());
    size_t size = 0;
    uint32_t total = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (CrLfAt(text, i))
            continue;
        const char16_t folded = tables.folded[text[i]];
        fUnits[size] = folded;
        fWeights[size] = tables.weight[folded];
        total += fWeights[size];
        ++size;
    }
    fUnits.resize(size);
    fWeights.resize(size);
    fTotal = total;
    std::fill(std::begin(fCounts), std::end(fCounts), 0);
    for (size_t i = 0; i < size; ++i) {
        const char16_t unit = fUnits[i];
        const size_t bin = fWeights[i] == kLetterWeight ? unit % kLetterBins
                         : fWeights[i] == kDigitWeight  ? kLetterBins + unit % kDigitBins
                                                        : kLetterBins + kDigitBins + unit % kOtherBins;
        ++fCounts[bin];
    }
}

uint32_t ComparedText::CountsBound(const ComparedText& other) const
{
    // Inserting or deleting a unit moves its bin's count by one for its weight, replacing one moves
    // two counts for at most twice its cost: the weighted differences are at most twice the distance.
    uint32_t letters = 0;
    uint32_t digits = 0;
    uint32_t others = 0;
    for (size_t bin = 0; bin < kLetterBins; ++bin)
        letters += uint32_t(std::abs(fCounts[bin] - other.fCounts[bin]));
    for (size_t bin = kLetterBins; bin < kLetterBins + kDigitBins; ++bin)
        digits += uint32_t(std::abs(fCounts[bin] - other.fCounts[bin]));
    for (size_t bin = kLetterBins + kDigitBins; bin < kBins; ++bin)
        others += uint32_t(std::abs(fCounts[bin] - other.fCounts[bin]));
    return (letters * kLetterWeight + digits * kDigitWeight + others * kOtherWeight) / 2;
}

std::optional<int> ComparedScoreAtLeast(const ComparedText& a, const ComparedText& b, int least)
{
    if (least > 99)
        return std::nullopt;
    least = std::max(least, 0);
    const int64_t longer = std::max(a.TotalWeight(), b.TotalWeight());
    if (longer == 0)
        return 99;
    // The score is at least `least` exactly when the distance is at most this; no distance
    // exceeds deleting one text and inserting the other.
    const int64_t allowed = least == 0 ? int64_t(a.TotalWeight()) + b.TotalWeight()
                                       : longer * (100 - least) / 100;
    // Every edit costs at least the difference it makes to the total weight, and one unit of
    // weight per unit of length it changes.
    const int64_t n = int64_t(a.Size());
    const int64_t m = int64_t(b.Size());
    const int64_t lengthGap = std::abs(m - n);
    if (std::abs(int64_t(a.TotalWeight()) - int64_t(b.TotalWeight())) > allowed || lengthGap > allowed
        || a.CountsBound(b) > allowed)
        return std::nullopt;

    // Only diagonals j - i from which the end is still within reach: leaving the band costs an
    // edit per step out and per step back.
    const int64_t spare = (allowed - lengthGap) / 2;
    const int64_t lowDiagonal = std::min<int64_t>(0, m - n) - spare;
    const int64_t highDiagonal = std::max<int64_t>(0, m - n) + spare;

    constexpr int32_t kFar = std::numeric_limits<int32_t>::max() / 2;
    thread_local std::vector<int32_t> previousRow;
    thread_local std::vector<int32_t> currentRow;
    previousRow.assign(size_t(m + 2), kFar);
    currentRow.assign(size_t(m + 2), kFar);
    const char16_t* au = a.Units();
    const char16_t* bu = b.Units();
    const uint8_t* aw = a.Weights();
    const uint8_t* bw = b.Weights();

    // Row 0: inserting b's first j units. Columns are shifted by one: column j + 1 holds j.
    int32_t* previous = previousRow.data() + 1;
    int32_t* current = currentRow.data() + 1;
    previous[0] = 0;
    for (int64_t j = 1; j <= std::min(m, highDiagonal); ++j)
        previous[j] = previous[j - 1] + bw[j - 1];
    for (int64_t i = 1; i <= n; ++i) {
        const int64_t first = std::max<int64_t>(0, i + lowDiagonal);
        const int64_t last = std::min<int64_t>(m, i + highDiagonal);
        if (first > last)
            return std::nullopt;
        current[first - 1] = kFar;
        const char16_t unit = au[i - 1];
        const int32_t weight = aw[i - 1];
        int64_t best = kFar;
        for (int64_t j = first; j <= last; ++j) {
            int32_t cost;
            if (j == 0) {
                cost = previous[0] + weight;
            } else {
                const int32_t substitute = previous[j - 1] + (unit == bu[j - 1] ? 0 : std::max<int32_t>(weight, bw[j - 1]));
                const int32_t remove = previous[j] + weight;
                const int32_t insert = current[j - 1] + bw[j - 1];
                cost = std::min({substitute, remove, insert});
            }
            current[j] = cost;
            best = std::min<int64_t>(best, cost + std::abs((m - j) - (n - i)));
        }
        if (last + 1 <= m)
            current[last + 1] = kFar;
        if (best > allowed)
            return std::nullopt;
        std::swap(previous, current);
    }
    const int64_t distance = previous[m];
    if (distance > allowed)
        return std::nullopt;
    return int(std::clamp<int64_t>(100 * (longer - distance) / longer, 0, 99));
}
