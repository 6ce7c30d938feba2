// Builds DAT bytes field by field, so fixtures read like the format's tables.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

class DatBytes {
public:
    DatBytes& u8(uint8_t value)
    {
        bytes.push_back(value);
        return *this;
    }
    DatBytes& i32(int32_t value)
    {
        const auto bits = static_cast<uint32_t>(value);
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back(static_cast<uint8_t>(bits >> shift));
        return *this;
    }
    DatBytes& str(std::u16string_view text)
    {
        for (char16_t unit : text) {
            bytes.push_back(static_cast<uint8_t>(unit));
            bytes.push_back(static_cast<uint8_t>(unit >> 8));
        }
        bytes.push_back(0);
        bytes.push_back(0);
        return *this;
    }
    DatBytes& block(uint8_t kind, int32_t count) { return u8(kind).i32(count); }
    DatBytes& full(int32_t attr1, int32_t attr2, uint8_t type, std::u16string_view name)
    {
        return i32(attr1).i32(attr2).u8(type).str(name);
    }
    DatBytes& shortRecord(uint8_t type, std::u16string_view name, std::u16string_view text)
    {
        return u8(type).str(name).str(text);
    }

    std::vector<uint8_t> bytes;
};

// The 61-byte file of the format's worked example.
inline std::vector<uint8_t> WorkedExample()
{
    return DatBytes()
        .block(1, 2)
        .full(7, 1, 2, u"Menu")
        .block(0, 1)
        .shortRecord(0, u"Ok", u"Yes")
        .full(0, 1, 0, u"A")
        .str(u"B")
        .bytes;
}
