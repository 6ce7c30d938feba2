// Units a replacement must never leave in a text: U+0000, which ends a string in the file, a
// surrogate without its pair, and a CR or an LF outside a CR LF break, which the game does not
// take for one.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// True when the unit at at is one of those.
bool UnstorableAt(std::u16string_view text, size_t at);
std::optional<size_t> FirstUnstorable(std::u16string_view text);
// The text without U+0000: what a person typed or pasted, or a journal holds, as the file can keep it.
std::u16string WithoutNul(std::u16string_view text);
