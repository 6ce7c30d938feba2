// The tokens a source is indexed by, which a near look-up meets again in the texts near it: pairs
// of neighbouring words, each cut to its stem so that an inflected ending still meets; in texts of
// a few words, where one word added breaks every pair, the stems alone and the words' last units
// (a prefix changes a word's start); and in short texts, where a changed letter may leave no word
// whole, their characters in pairs and one by one.
// Words are runs of letters or of digits, folded; a token is a 64-bit hash.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

// Texts up to this weight (ComparedWeight) are indexed by their characters in pairs as well.
inline constexpr uint32_t kShortTextWeight = 40;
// And up to this one by their characters one by one.
inline constexpr uint32_t kTinyTextWeight = 12;

// Appends the tokens of a source weighing weight to tokens, for the index.
void IndexTokens(std::u16string_view text, uint32_t weight, std::vector<uint64_t>& tokens);
// Appends the tokens a look-up of text meets its near sources by, when none of them weighs less
// than lightest: those of its words, and those of its characters, which say less.
void LookUpTokens(std::u16string_view text, uint32_t lightest, std::vector<uint64_t>& wordTokens,
                  std::vector<uint64_t>& characterTokens);
