// Builds DAT bytes field by field, so fixtures read like the format's tables. One builder for
// every test: the window's, the model's and lexorium-cli's.
#pragma once

#include <QByteArray>
#include <QStringView>

#include <cstdint>
#include <vector>

class DatBytes {
public:
    DatBytes& Byte(int value)
    {
        bytes.append(static_cast<char>(value));
        return *this;
    }
    DatBytes& Int(int32_t value)
    {
        const auto bits = static_cast<uint32_t>(value);
        for (int shift = 0; shift < 32; shift += 8)
            bytes.append(static_cast<char>(bits >> shift));
        return *this;
    }
    // UTF-16LE code units and the terminator.
    DatBytes& Text(QStringView text)
    {
        for (QChar unit : text)
            bytes.append(static_cast<char>(unit.unicode())).append(static_cast<char>(unit.unicode() >> 8));
        bytes.append(2, '\0');
        return *this;
    }
    DatBytes& Block(int kind, int32_t count) { return Byte(kind).Int(count); }
    // A full record up to its text or nested block.
    DatBytes& Full(int32_t attr1, int32_t attr2, int type, QStringView name)
    {
        return Int(attr1).Int(attr2).Byte(type).Text(name);
    }
    // A full record of type 2 up to its nested block.
    DatBytes& Branch(QStringView name) { return Full(0, 1, 2, name); }
    DatBytes& Leaf(QStringView name, QStringView text) { return Full(0, 1, 0, name).Text(text); }
    DatBytes& Short(int type, QStringView name, QStringView text) { return Byte(type).Text(name).Text(text); }

    QByteArray bytes;
};

// The bytes as the model's streams take them.
inline std::vector<uint8_t> ToVector(const QByteArray& bytes)
{
    return {bytes.begin(), bytes.end()};
}

// The 61 bytes of the format's worked example: root { Menu { Ok: "Yes" }, A: "B" }.
inline QByteArray WorkedExample()
{
    return DatBytes()
        .Block(1, 2)
        .Full(7, 1, 2, u"Menu")
        .Block(0, 1)
        .Short(0, u"Ok", u"Yes")
        .Full(0, 1, 0, u"A")
        .Text(u"B")
        .bytes;
}


// root { A: a, B: b, C { D: d } }: leaves at two depths and a branch, for the tests of edits.
inline QByteArray SmallTree(QStringView a = u"one", QStringView b = u"two", QStringView d = u"three")
{
    return DatBytes().Block(1, 3).Leaf(u"A", a).Leaf(u"B", b).Branch(u"C").Block(1, 1).Leaf(u"D", d).bytes;
}
