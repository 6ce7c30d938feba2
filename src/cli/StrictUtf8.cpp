/*
 * Checks both directions of the UTF-8 crossing: code units that cannot be encoded, and bytes that
 * cannot be decoded.
 */
#include "cli/StrictUtf8.h"

#include <QChar>
#include <QStringDecoder>

std::optional<size_t> LoneSurrogateAt(std::u16string_view text)
{
    for (size_t i = 0; i < text.size(); ++i) {
        // A full pair is stepped over; "A" followed by a lone 0xD800 gives 1.
        if (QChar::isHighSurrogate(text[i]) && i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1]))
            ++i;
        else if (QChar::isSurrogate(text[i]))
            return i;
    }
    return std::nullopt;
}

std::optional<std::u16string> FromUtf8Strict(std::string_view bytes)
{
    // Stateless makes a sequence cut off at the end an error, instead of being held for a next
    // call.
    QStringDecoder decoder(QStringConverter::Utf8,
                           QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    const QString text = decoder.decode(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
    if (decoder.hasError())
        return std::nullopt;
    return text.toStdU16String();
}
