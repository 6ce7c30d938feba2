// Texts as JSON strings, in UTF-8, for every JSON lexorium-cli writes.
#pragma once

#include <string>
#include <string_view>

// Appends text as a quoted JSON string. UTF-8 cannot hold a lone surrogate, so it stays the
// \uXXXX escape JSON has for any code unit, as do control characters without a short escape.
void AppendJsonString(std::string& out, std::u16string_view text);
