// Simple upper-casing of UTF-16 text one code unit at a time; surrogates stay as they are.
#pragma once

#include <string>
#include <string_view>

char16_t UpperCaseUnit(char16_t unit);
void UpperCaseInPlace(std::u16string& text);
std::u16string UpperCased(std::u16string_view text);
