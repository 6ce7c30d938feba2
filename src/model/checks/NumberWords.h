// Numbers written in words, in Russian in any case and gender ("сорок пять", "двумя тысячами")
// or in English ("one hundred and twenty-three", "forty five"): what translators write for
// the reference's digits and the other way round. Ordinals are not numbers here.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

struct SpelledNumber {
    // Past its last word.
    size_t end;
    uint64_t value;
};

// What a code unit is to numbers, as bits: a letter of a word (a number word neither starts nor
// ends beside one), a letter a number word may start with (a letter too), a digit. One look-up per
// unit lets the words that cannot be numbers pass.
enum NumberUnit : uint8_t {
    kOtherUnit = 0,
    kLetterUnit = 1,
    kInitialUnit = 2,
    kDigitUnit = 4,
};
const std::array<uint8_t, 0x10000>& NumberUnits();
// The number whose first word starts at start of text, read as far as its words make one
// number: "сто двадцать три" is 123, "два три" is 2 and then 3. Nothing when that word is no
// number word. count, when not 0, is a number in digits just before the word: only a scale
// word may then follow it ("5 тысяч", "10 million") and multiplies it.
std::optional<SpelledNumber> ReadSpelledNumber(std::u16string_view text, size_t start, uint64_t count = 0);
