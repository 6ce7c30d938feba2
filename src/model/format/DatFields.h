// Little-endian fields of the DAT format, read with the rule that a field cut short by the end of
// the data takes the bytes that remain as its low-order bytes and keeps its other bytes.
#pragma once

#include "model/format/TStream.h"

#include <array>
#include <cstdint>
#include <type_traits>

template <class T>
std::array<uint8_t, sizeof(T)> LittleEndianBytes(T value)
{
    static_assert(std::is_integral_v<T>);
    auto bits = static_cast<std::make_unsigned_t<T>>(value);
    std::array<uint8_t, sizeof(T)> bytes;
    for (auto& byte : bytes) {
        byte = static_cast<uint8_t>(bits);
        bits = static_cast<decltype(bits)>(bits >> 8);
    }
    return bytes;
}

template <class T>
void ReadField(TStream& stream, T& field)
{
    std::array<uint8_t, sizeof(T)> bytes = LittleEndianBytes(field);
    stream.Read(bytes.data(), bytes.size());
    std::make_unsigned_t<T> bits = 0;
    for (size_t i = bytes.size(); i-- > 0;)
        bits = static_cast<decltype(bits)>((bits << 8) | bytes[i]);
    field = static_cast<T>(bits);
}

template <class T>
void WriteField(TStream& stream, T field)
{
    const std::array<uint8_t, sizeof(T)> bytes = LittleEndianBytes(field);
    stream.Write(bytes.data(), bytes.size());
}
