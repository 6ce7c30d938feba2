#include "model/format/WideStr.h"

#include "model/format/TStream.h"
#include "model/tree/ItemStore.h"
#include "model/tree/WideText.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

char16_t UnitAt(const uint8_t* bytes)
{
    return static_cast<char16_t>(bytes[0] | bytes[1] << 8);
}

// Bytes before the first code unit 0 among the whole code units of bytes, or the whole units'
// bytes when there is none. Four units at a time: texts are most of a file's bytes.
size_t UnitsBeforeTerminator(std::span<const uint8_t> bytes)
{
    const size_t whole = bytes.size() & ~size_t{1};
    size_t end = 0;
    if constexpr (std::endian::native == std::endian::little) {
        for (; end + 8 <= whole; end += 8) {
            uint64_t word;
            std::memcpy(&word, bytes.data() + end, 8);
            // A zero 16-bit lane sets the top bit of the lowest such lane; lanes above it may be
            // marked falsely, those below never.
            const uint64_t zeroLanes = (word - 0x0001000100010001) & ~word & 0x8000800080008000;
            if (zeroLanes)
                return end + std::countr_zero(zeroLanes) / 16 * 2;
        }
    }
    while (end < whole && (bytes[end] | bytes[end + 1]) != 0)
        end += 2;
    return end;
}

void DecodeUnits(const uint8_t* bytes, size_t unitCount, char16_t* units)
{
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(units, bytes, unitCount * 2);
    } else {
        for (size_t i = 0; i < unitCount; ++i)
            units[i] = UnitAt(bytes + 2 * i);
    }
}

void StoreText(ItemStore& store, WideText& text, std::u16string_view units)
{
    if (units.empty()) {
        text.clear();
        return;
    }
    char16_t* run = store.NewUnits(WideText::RunUnits(units.size()));
    std::copy(units.begin(), units.end(), WideText::Refer(text, run, units.size()));
}

void StoreText(ItemStore& store, WideText& text, const uint8_t* bytes, size_t unitCount)
{
    char16_t* run = store.NewUnits(WideText::RunUnits(unitCount));
    DecodeUnits(bytes, unitCount, WideText::Refer(text, run, unitCount));
}

// Leaves a string that lies in a file's bytes kept by the store where it is. A string at an odd
// address moves one byte on, over the first byte of its terminator, so that it is aligned for
// char16_t without a copy: the file's bytes are one buffer, and half its strings begin at odd
// offsets. False when the text cannot refer to the bytes; nothing has moved then.
bool ReferInFile(ItemStore& store, WideText& text, const uint8_t* bytes, size_t unitCount)
{
    if constexpr (std::endian::native != std::endian::little)
        return false;
    uint8_t* at = store.FileByteAt(bytes);
    if (!at)
        return false;
    const bool odd = reinterpret_cast<uintptr_t>(at) % alignof(char16_t) != 0;
    // Aligned, so the pointer may be formed; no unit is read through it before the move.
    uint8_t* aligned = at + (odd ? 1 : 0);
    if (!WideText::ReferInFile(text, reinterpret_cast<const char16_t*>(aligned), unitCount, odd))
        return false;
    if (odd)
        std::memmove(aligned, at, unitCount * 2);
    return true;
}

// A string that the stream's window cuts: gathered unit by unit across fetches.
void ReadSplitWideStr(TStream& stream, ItemStore& store, WideText& text)
{
    std::u16string units;
    for (;;) {
        const std::span<const uint8_t> available = stream.Peek();
        if (available.empty()) {
            stream.MarkTruncated();
            break;
        }
        const size_t end = UnitsBeforeTerminator(available);
        const size_t oldSize = units.size();
        units.resize(oldSize + end / 2);
        DecodeUnits(available.data(), end / 2, units.data() + oldSize);
        const size_t whole = available.size() & ~size_t{1};
        if (end < whole) {
            stream.Skip(end + 2);
            break;
        }
        stream.Skip(whole);
        if (whole == available.size())
            continue;
        // A code unit split between two fetches.
        uint8_t unit[2];
        if (stream.Read(unit, 2) < 2 || UnitAt(unit) == 0)
            break;
        units.push_back(UnitAt(unit));
    }
    StoreText(store, text, units);
}

} // namespace

void ReadWideStr(TStream& stream, ItemStore& store, WideText& text)
{
    const std::span<const uint8_t> available = stream.Peek();
    const size_t end = UnitsBeforeTerminator(available);
    if (end + 2 > available.size()) {
        ReadSplitWideStr(stream, store, text);
        return;
    }
    if (end == 0)
        text.clear();
    else if (!ReferInFile(store, text, available.data(), end / 2))
        StoreText(store, text, available.data(), end / 2);
    stream.Skip(end + 2);
}

void WriteWideStr(TStream& stream, std::u16string_view text)
{
    if constexpr (std::endian::native == std::endian::little) {
        stream.Write(text.data(), text.size() * 2);
    } else {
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
    }
    const uint8_t terminator[2] = {0, 0};
    stream.Write(terminator, 2);
}
