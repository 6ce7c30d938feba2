/*
 * Turns UTF-16 text into one UTF-8 line. Both public functions run the same loop and differ only
 * in the treatment of a backslash. VisibleLine leaves it single, so a line feed and a typed
 * backslash followed by n look alike there, while EscapedLine keeps them apart.
 */
#include "cli/formats/EscapedLine.h"

#include "cli/TextConversion.h"

namespace {

bool IsHigh(char16_t unit)
{
    return unit >= 0xD800 && unit < 0xDC00;
}

bool IsLow(char16_t unit)
{
    return unit >= 0xDC00 && unit < 0xE000;
}

// Units a terminal, a pager or a line-based tool could take for a break or not show at all.
bool NeedsUnitEscape(char16_t unit)
{
    return unit < 0x20 || (unit >= 0x7F && unit <= 0x9F) || unit == 0x2028 || unit == 0x2029;
}

void AppendUnitEscape(std::u16string& out, char16_t unit)
{
    constexpr char16_t kHex[] = u"0123456789ABCDEF";
    out += u"\\u";
    for (int shift = 12; shift >= 0; shift -= 4)
        out += kHex[(unit >> shift) & 0xF];
}

std::string Escaped(std::u16string_view text, bool escapeBackslash)
{
    std::u16string line;
    line.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        switch (unit) {
        case u'\r':
            line += u"\\r";
            break;
        case u'\n':
            line += u"\\n";
            break;
        case u'\t':
            line += u"\\t";
            break;
        case u'\\':
            line += escapeBackslash ? u"\\\\" : u"\\";
            break;
        default:
            // A valid pair is copied whole, and ++i steps over its low half. A surrogate that gets
            // past this test is therefore alone and must be escaped before ToUtf8.
            if (IsHigh(unit) && i + 1 < text.size() && IsLow(text[i + 1])) {
                line += unit;
                line += text[++i];
            } else if (NeedsUnitEscape(unit) || IsHigh(unit) || IsLow(unit)) {
                AppendUnitEscape(line, unit);
            } else {
                line += unit;
            }
        }
    }
    return ToUtf8(line);
}

} // namespace

std::string EscapedLine(std::u16string_view text)
{
    return Escaped(text, true);
}

std::string VisibleLine(std::u16string_view text)
{
    return Escaped(text, false);
}
