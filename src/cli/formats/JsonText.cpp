/*
 * Escapes what JSON requires and writes the rest as UTF-8, joining surrogate pairs into one code
 * point first.
 */
#include "cli/formats/JsonText.h"

#include "cli/TextConversion.h"

#include <QChar>

void AppendJsonString(std::string& out, std::u16string_view text)
{
    constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        // Each short escape ends with continue, which goes on with the next unit of the for loop;
        // only the default case reaches the code below the switch.
        switch (unit) {
        case u'"': out += "\\\""; continue;
        case u'\\': out += "\\\\"; continue;
        case u'\b': out += "\\b"; continue;
        case u'\f': out += "\\f"; continue;
        case u'\n': out += "\\n"; continue;
        case u'\r': out += "\\r"; continue;
        case u'\t': out += "\\t"; continue;
        default: break;
        }
        if (QChar::isHighSurrogate(unit) && i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1])) {
            AppendUtf8(out, QChar::surrogateToUcs4(unit, text[i + 1]));
            ++i;
        } else if (unit < 0x20 || QChar::isSurrogate(unit)) {
            out += "\\u";
            for (int shift = 12; shift >= 0; shift -= 4)
                out += kHex[(unit >> shift) & 0xF];
        } else {
            // Surrogates are dealt with above, so this unit is a complete code point by itself.
            AppendUtf8(out, unit);
        }
    }
    out += '"';
}

