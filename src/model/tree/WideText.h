// The UTF-16 name or text of an item: its code units exactly as read or assigned, lone surrogates
// and all. A text read from a file stays where the file's bytes were read (FileBuffer.h) and is
// only referred to; assigning a text gives the item a copy of its own, freed when the text changes
// again or the item goes. Either way it is one word: a span of the file's bytes with its length
// in the top bits, or a pointer to a run that holds the length in front of the units.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class WideText {
public:
    WideText() = default;
    ~WideText() { Release(); }
    WideText(const WideText&) = delete;
    WideText& operator=(const WideText&) = delete;
    WideText(WideText&& other) noexcept : fRun(other.fRun) { other.fRun = 0; }
    WideText& operator=(WideText&& other) noexcept;

    // Copies text; the old units are released only afterwards, so text may view them.
    WideText& operator=(std::u16string_view text);
    void clear() { *this = WideText(); }

    size_t size() const;
    bool empty() const { return fRun == 0; }
    // Whether the units lie in a file's bytes, where the reader found them; such a text never
    // holds U+0000, which ended it.
    bool InFile() const { return fRun & kSpan; }
    // For a text in a file's bytes: whether it was moved one byte on to be aligned, so that the
    // file had it at data() - 1 and its terminator's first byte now holds its last.
    bool Shifted() const { return (fRun & (kSpan | kShifted)) == (kSpan | kShifted); }
    const char16_t* data() const;
    std::u16string_view View() const { return {data(), size()}; }
    operator std::u16string_view() const { return View(); }
    // For callers that keep a copy of their own, as they did when the text was a std::u16string.
    operator std::u16string() const { return std::u16string(View()); }

    friend bool operator==(const WideText& text, std::u16string_view other) { return text.View() == other; }
    // Two texts compare as their units; without this, C++20's reversed candidates are ambiguous.
    friend bool operator==(const WideText& text, const WideText& other) { return text.View() == other.View(); }

    // Code units a run of a text of `units` code units takes, length included.
    static size_t RunUnits(size_t units);
    // A text in memory that it does not own: run holds RunUnits(units) code units and outlives
    // the text. Writes the length; the caller writes the units, from the returned pointer on.
    static char16_t* Refer(WideText& text, char16_t* run, size_t units);
    // Refers to units that a file's bytes hold, if a span can say where: false for an empty text,
    // one longer than kLongestSpan or an address past 48 bits, which the caller stores as a run.
    static bool ReferInFile(WideText& text, const char16_t* units, size_t count, bool shifted);
    static constexpr size_t kLongestSpan = 0x7FFF;

private:
    // Lengths below this take one code unit in front of the text, longer ones two.
    static constexpr size_t kShortLength = 0x8000;
    static constexpr uintptr_t kOwned = 1;
    // A span: the length in bits 48 to 62, the address of the units below; bit 0 is kShifted.
    static constexpr uint64_t kSpan = uint64_t{1} << 63;
    static constexpr uint64_t kShifted = 1;
    static constexpr int kSpanLengthShift = 48;
    static constexpr uint64_t kAddressBits = (uint64_t{1} << kSpanLengthShift) - 1;

    const char16_t* Run() const { return reinterpret_cast<const char16_t*>(fRun & ~kOwned); }
    void Release();

    // A run's address, its lowest bit set when the text owns the run, or a span; 0 for an empty text.
    uint64_t fRun = 0;
};
