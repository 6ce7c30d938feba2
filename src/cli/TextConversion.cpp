/*
 * Turns UTF-16 text and single code points into UTF-8: Qt converts whole texts, while one code
 * point is packed by hand into one to four bytes.
 */
#include "cli/TextConversion.h"

#include <QString>

std::string ToUtf8(std::u16string_view text)
{
    return QStringView(text).toUtf8().toStdString();
}

void AppendUtf8(std::string& out, char32_t point)
{
    if (point < 0x80) {
        out += char(point);
    } else if (point < 0x800) {
        // U+00E9 gives 0xC0 | 3 and 0x80 | 0x29, the bytes C3 A9.
        out += char(0xC0 | (point >> 6));
        out += char(0x80 | (point & 0x3F));
    } else if (point < 0x10000) {
        out += char(0xE0 | (point >> 12));
        out += char(0x80 | ((point >> 6) & 0x3F));
        out += char(0x80 | (point & 0x3F));
    } else {
        out += char(0xF0 | (point >> 18));
        out += char(0x80 | ((point >> 12) & 0x3F));
        out += char(0x80 | ((point >> 6) & 0x3F));
        out += char(0x80 | (point & 0x3F));
    }
}

