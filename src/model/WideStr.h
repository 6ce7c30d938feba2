// Zero-terminated UTF-16LE strings, the only string form of the DAT format.
#pragma once

#include <string>
#include <string_view>

class TStream;

// Reads code units up to and including the terminator; every non-zero unit is kept as it is.
// Data that ends inside the string ends the string there.
std::u16string ReadWideStr(TStream& stream);
void WriteWideStr(TStream& stream, std::u16string_view text);
