/*
 * Turns UTF-8 bytes into flags indexed by code point: FromFile reads and decodes, then hands the
 * text to FromText, whose empty result it reports as NoCharacters.
 */
#include "model/checks/CharacterSet.h"

#include "model/checks/CharacterCensus.h"

#include <QFile>
#include <QStringDecoder>

CharacterSet::Read CharacterSet::FromFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {std::nullopt, Error::Unreadable, file.errorString()};
    const QByteArray bytes = file.readAll();
    // readAll() returns what it got before a failure, so without this test a part of the file
    // would pass for the whole list.
    if (file.error() != QFileDevice::NoError)
        return {std::nullopt, Error::Unreadable, file.errorString()};
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return {std::nullopt, Error::NotUtf8, {}};
    // A byte order mark is how some editors begin UTF-8, no character of the fonts.
    const QStringView characters = QStringView(text).startsWith(u'\uFEFF') ? QStringView(text).mid(1) : QStringView(text);
    std::optional<CharacterSet> set =
        FromText(std::u16string_view(reinterpret_cast<const char16_t*>(characters.utf16()), size_t(characters.size())));
    // The error is set even on success, and counts when set is nothing.
    return {std::move(set), Error::NoCharacters, {}};
}

std::optional<CharacterSet> CharacterSet::FromText(std::u16string_view text)
{
    CharacterSet set;
    for (size_t i = 0; i < text.size();) {
        const TextCharacter character = CharacterAt(text, i);
        i += character.units;
        if (character.value == U'\r' || character.value == U'\n')
            continue;
        // Grown to the highest code point so far, new flags false: "A", 65, makes 66 flags.
        if (set.fHeld.size() <= character.value)
            set.fHeld.resize(size_t(character.value) + 1);
        set.fHeld[character.value] = true;
    }
    if (set.fHeld.empty())
        return std::nullopt;
    return set;
}
