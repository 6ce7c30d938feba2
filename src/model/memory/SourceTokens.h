// The tokens a source is indexed by, which a near look-up meets again in the texts near it: pairs
// of neighbouring words, each cut to its stem so that an inflected ending still meets; in texts of
// a few words, where one word added breaks every pair, the stems alone and the words' last units
// (a prefix changes a word's start); and in short texts, where a changed letter may leave no word
// whole, their characters in pairs and one by one. A text of many words is indexed by every other
// pair only, chosen by the pair's hash: a text near it still shares half of its many pairs.
// Words are runs of letters or of digits, folded; a token is a 64-bit hash.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

// Appends the tokens of a source to tokens, for the index; returns its weight (as
// ComparedText's TotalWeight).
uint32_t IndexTokens(std::u16string_view text, std::vector<uint64_t>& tokens);
// Appends the tokens a look-up of text meets its near sources by, when none of them weighs less
// than lightest: those of its words, and those of its characters, which say less.
void LookUpTokens(std::u16string_view text, uint32_t lightest, std::vector<uint64_t>& wordTokens,
                  std::vector<uint64_t>& characterTokens);
