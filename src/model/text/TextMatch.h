// The search's matching rule for one text.
#pragma once

#include <string>
#include <string_view>

// True when the upper-cased text holds the (already upper-cased) pattern; an empty pattern or
// text never matches. buffer is scratch space, reused to spare an allocation per text.
bool TextContainsPattern(std::u16string_view text, std::u16string_view pattern, std::u16string& buffer);
