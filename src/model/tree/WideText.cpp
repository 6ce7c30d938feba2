/*
 * Encodes and decodes the one word behind a text. The assignments, Refer and ReferInFile release
 * the old value before storing a new word; size() and data() test it for zero, then for the span
 * bit, and otherwise read the run. RunUnits, WriteLength and both readers must agree on the length
 * prefix.
 */
#include "model/tree/WideText.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace {

// Writes the length in front of the units; returns where they go.
char16_t* WriteLength(char16_t* run, size_t units, size_t shortLength)
{
    if (units < shortLength) {
        run[0] = static_cast<char16_t>(units);
        return run + 1;
    }
    // 70,000 units (0x11170) are stored as 0x8001, 0x1170; size() masks the top bit off and joins
    // them again.
    run[0] = static_cast<char16_t>(shortLength | (units >> 16));
    run[1] = static_cast<char16_t>(units);
    return run + 2;
}

} // namespace

WideText& WideText::operator=(WideText&& other) noexcept
{
    if (this != &other) {
        Release();
        fRun = other.fRun;
        other.fRun = 0;
    }
    return *this;
}

WideText& WideText::operator=(std::u16string_view text)
{
    // Built aside first, so a throw from RunUnits or new leaves the current text as it was.
    WideText copy;
    if (!text.empty()) {
        auto* run = new char16_t[RunUnits(text.size())];
        copy.fRun = reinterpret_cast<uintptr_t>(run) | kOwned;
        std::copy(text.begin(), text.end(), WriteLength(run, text.size(), kShortLength));
    }
    return *this = std::move(copy);
}

size_t WideText::size() const
{
    if (fRun == 0)
        return 0;
    if (fRun & kSpan)
        return static_cast<size_t>((fRun & ~kSpan) >> kSpanLengthShift);
    const char16_t* run = Run();
    if (run[0] < kShortLength)
        return run[0];
    return (size_t{run[0]} & (kShortLength - 1)) << 16 | run[1];
}

const char16_t* WideText::data() const
{
    if (fRun == 0)
        return u"";
    if (fRun & kSpan)
        return reinterpret_cast<const char16_t*>(fRun & kAddressBits & ~kShifted);
    const char16_t* run = Run();
    return run[0] < kShortLength ? run + 1 : run + 2;
}

size_t WideText::RunUnits(size_t units)
{
    // The length takes 31 bits at most.
    if (units > std::numeric_limits<int32_t>::max())
        throw std::length_error("text too long");
    return units + (units < kShortLength ? 1 : 2);
}

char16_t* WideText::Refer(WideText& text, char16_t* run, size_t units)
{
    text.Release();
    // Without kOwned, Release leaves the run alone. Even for zero units the length is written, so
    // run needs room for one unit.
    text.fRun = units == 0 ? 0 : reinterpret_cast<uintptr_t>(run);
    return WriteLength(run, units, kShortLength);
}

bool WideText::ReferInFile(WideText& text, const char16_t* units, size_t count, bool shifted)
{
    const auto address = reinterpret_cast<uintptr_t>(units);
    // Checked before Release, so a refusal leaves text unchanged.
    if (count == 0 || count > kLongestSpan || address > kAddressBits)
        return false;
    text.Release();
    text.fRun = kSpan | uint64_t{count} << kSpanLengthShift | address | (shifted ? kShifted : 0);
    return true;
}

void WideText::Release()
{
    // Both bits are tested because bit 0 of a span means shifted, not owned; delete[] must not
    // reach a file's bytes.
    if ((fRun & (kSpan | kOwned)) == kOwned)
        delete[] Run();
    fRun = 0;
}
