// UTF-16 texts of the model in the terminal's UTF-8.
#pragma once

#include <string>
#include <string_view>

// Lone surrogates cannot be held by UTF-8 and come out as U+FFFD.
std::string ToUtf8(std::u16string_view text);
// Appends one code point as UTF-8.
void AppendUtf8(std::string& out, char32_t point);
