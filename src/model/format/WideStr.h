// Zero-terminated UTF-16LE strings, the only string form of the DAT format.
#pragma once

#include <string_view>

class ItemStore;
class TStream;
class WideText;

// Reads code units up to and including the terminator into text; every non-zero unit is kept as
// it is. Units that lie in a file's bytes the store keeps stay there, others are copied into the
// store. Data that ends inside the string ends the string there.
void ReadWideStr(TStream& stream, ItemStore& store, WideText& text);
void WriteWideStr(TStream& stream, std::u16string_view text);
