// UTF-8 for translation files, where a text that cannot cross unchanged must be reported,
// never quietly replaced by U+FFFD.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// Where the first surrogate without its partner sits; UTF-8 cannot hold such a code unit.
std::optional<size_t> LoneSurrogateAt(std::u16string_view text);
// Nothing for bytes that are not UTF-8; a leading byte order mark is kept as text.
std::optional<std::u16string> FromUtf8Strict(std::string_view bytes);
