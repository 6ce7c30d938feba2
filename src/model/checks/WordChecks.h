// The checks of a text's words: a word written twice in a row, a first letter whose case the
// reference's does not share, and a word spelled with letters of two alphabets (a Latin "о" in
// a Russian word looks right and breaks search and spelling).
#pragma once

#include "model/checks/TextChecks.h"

#include <optional>
#include <string_view>

// A word right after itself on one line, letter case folded, unless reference doubles it too.
bool DoubledWord(std::u16string_view text, std::optional<std::u16string_view> reference, Finding* finding);
// The first letter of text upper case where reference's is lower, or the reverse.
bool StartCaseDiffers(std::u16string_view text, std::u16string_view reference, Finding* finding);
// A word of Latin and Cyrillic letters both.
bool MixedScript(std::u16string_view text, Finding* finding);
