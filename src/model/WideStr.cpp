/*
 * Converts between UTF-16 strings in memory and zero-terminated little-endian units in a stream.
 * Reading scans the bytes the stream already has at hand and copies whole runs of units, going
 * unit by unit only where one is split between two fetches. Writing encodes through a small fixed
 * buffer.
 */
#include "WideStr.h"

#include "TStream.h"

#include <algorithm>

namespace {

char16_t UnitAt(const uint8_t* bytes)
{
    return static_cast<char16_t>(bytes[0] | bytes[1] << 8);
}

void AppendUnits(std::u16string& text, const uint8_t* bytes, size_t unitCount)
{
    const size_t oldSize = text.size();
    text.resize(oldSize + unitCount);
    for (size_t i = 0; i < unitCount; ++i)
        text[oldSize + i] = UnitAt(bytes + 2 * i);
}

} // namespace

std::u16string ReadWideStr(TStream& stream)
{
    std::u16string text;
    for (;;) {
        const std::span<const uint8_t> available = stream.Peek();
        if (available.empty()) {
            stream.MarkTruncated();
            return text;
        }
        // Rounded down to whole units: 7 bytes at hand give 6 to scan.
        const size_t whole = available.size() & ~size_t{1};
        size_t end = 0;
        // Steps by whole units, since two zero bytes in a row need not be a terminator: 41 00 00
        // 04 holds the units 0x0041 and 0x0400.
        while (end < whole && (available[end] | available[end + 1]) != 0)
            end += 2;
        AppendUnits(text, available.data(), end / 2);
        if (end < whole) {
            stream.Skip(end + 2);
            return text;
        }
        stream.Skip(whole);
        if (whole == available.size())
            continue;
        // A code unit split between two fetches.
        uint8_t unit[2];
        // One byte is left in this fetch, and Read joins it with the first of the next. If the
        // data ends there, the lone byte is dropped.
        if (stream.Read(unit, 2) < 2)
            return text;
        if (UnitAt(unit) == 0)
            return text;
        text.push_back(UnitAt(unit));
    }
}

// A zero unit inside text is written like any other, and ReadWideStr would end the string at it.
void WriteWideStr(TStream& stream, std::u16string_view text)
{
    uint8_t buffer[512];
    while (!text.empty()) {
        const size_t units = std::min(text.size(), sizeof buffer / 2);
        for (size_t i = 0; i < units; ++i) {
            buffer[2 * i] = static_cast<uint8_t>(text[i]);
            buffer[2 * i + 1] = static_cast<uint8_t>(text[i] >> 8);
        }
        stream.Write(buffer, 2 * units);
        text.remove_prefix(units);
    }
    const uint8_t terminator[2] = {0, 0};
    stream.Write(terminator, 2);
}
