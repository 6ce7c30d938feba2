// The codes in a text that the game or its tools replace or interpret (a number's place, a
// player's name, a colour tag, an escape): a translation must keep every one of them as it is.
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

struct CodeSpan {
    size_t start;
    size_t size;
};

// Whether c is a character a code can open with.
bool MayOpenCode(char16_t c);
// Calls found with every code of text, left to right; codes never overlap.
void FindCodes(std::u16string_view text, const std::function<void(CodeSpan)>& found);
