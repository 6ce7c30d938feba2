// How much there is to read in a text: its words and its characters, as translators count them.
//
// A word is a segment between Unicode word boundaries (UAX #29, as QTextBoundaryFinder finds them)
// that holds a letter or a digit: "générosité", "don't" and "3,5" are one word each, "well-known"
// and "end.Next" two, punctuation and spaces none. A character is a code point other than CR and LF, so a line
// break costs nothing and a character outside the BMP counts once.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

struct TextCounts {
    uint32_t words = 0;
    uint32_t characters = 0;

    friend bool operator==(const TextCounts&, const TextCounts&) = default;
};

TextCounts CountText(std::u16string_view text);

// The words of a text of ASCII but "_", Russian letters and common punctuation, found without the
// boundary finder; nothing for any other text. Gives what CountWordsByBoundaries gives wherever it answers.
std::optional<uint32_t> CountWordsQuickly(std::u16string_view text);
// The words as the boundary finder's segments give them, for any text.
uint32_t CountWordsByBoundaries(std::u16string_view text);
