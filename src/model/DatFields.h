// Little-endian fields of the DAT format, read with the rule that a field cut short by the end of
// the data takes the bytes that remain as its low-order bytes and keeps its other bytes.
#pragma once

#include "TStream.h"

#include <array>
#include <cstdint>
#include <type_traits>

template <class T>
void ReadField(TStream& stream, T& field)
{
    static_assert(std::is_integral_v<T>);
    using U = std::make_unsigned_t<T>;
    std::array<uint8_t, sizeof(T)> bytes;
    U value = static_cast<U>(field);
    for (auto& byte : bytes) {
        byte = static_cast<uint8_t>(value);
        value = static_cast<U>(value >> 8);
    }
    stream.Read(bytes.data(), bytes.size());
    U result = 0;
    for (size_t i = bytes.size(); i-- > 0;)
        result = static_cast<U>((result << 8) | bytes[i]);
    field = static_cast<T>(result);
}

template <class T>
void WriteField(TStream& stream, T field)
{
    static_assert(std::is_integral_v<T>);
    using U = std::make_unsigned_t<T>;
    std::array<uint8_t, sizeof(T)> bytes;
    U value = static_cast<U>(field);
    for (auto& byte : bytes) {
        byte = static_cast<uint8_t>(value);
        value = static_cast<U>(value >> 8);
    }
    stream.Write(bytes.data(), bytes.size());
}
