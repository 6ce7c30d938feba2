#include "model/memory/ComparedText.h"

#include <QChar>

#include <algorithm>
#include <array>
#include <limits>
#include <memory>

namespace {

constexpr uint8_t kDigitWeight = 4;
constexpr uint8_t kLetterWeight = 2;
constexpr uint8_t kOtherWeight = 1;

// One lookup per code unit for both folding and weighing; built once from Qt's character data.
struct UnitTables {
    std::array<char16_t, 65536> folded;
    std::array<uint8_t, 65536> weight;
};

const UnitTables& Tables()
{
    static const auto tables = [] {
        auto result = std::make_unique<UnitTables>();
        for (char32_t code = 0; code < 65536; ++code) {
            const QChar unit(static_cast<char16_t>(code));
            const bool surrogate = unit.isSurrogate();
            result->folded[code] = surrogate ? unit.unicode() : unit.toCaseFolded().unicode();
            result->weight[code] = surrogate           ? kOtherWeight
                                 : unit.isDigit()      ? kDigitWeight
                                 : unit.isLetter()     ? kLetterWeight
                                                       : kOtherWeight;
        }
        return result;
    }();
    return *tables;
}

bool CrLfAt(std::u16string_view text, size_t i)
{
    return text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n';
}

} // namespace

char16_t FoldedUnit(char16_t unit)
{
    return Tables().folded[unit];
}

uint8_t UnitWeight(char16_t folded)
{
    return Tables().weight[folded];
}

void ComparedText::Assign(std::u16string_view text)
{
    const UnitTables& tables = Tables();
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
}

uint32_t ComparedWeight(std::u16string_view text)
{
    const UnitTables& tables = Tables();
    uint32_t total = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (!CrLfAt(text, i))
            total += tables.weight[tables.folded[text[i]]];
    }
    return total;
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
    if (std::abs(int64_t(a.TotalWeight()) - int64_t(b.TotalWeight())) > allowed || lengthGap > allowed)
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
