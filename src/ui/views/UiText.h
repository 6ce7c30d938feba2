// Where an item's UTF-16 text crosses into the window and back; Qt's strings are UTF-16 too,
// so both directions keep every code unit.
#pragma once

#include <QString>

#include <string>
#include <string_view>

inline QString ToQString(std::u16string_view text)
{
    return QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size()));
}

inline std::u16string ToUtf16(const QString& text)
{
    return std::u16string(reinterpret_cast<const char16_t*>(text.utf16()),
                          static_cast<size_t>(text.size()));
}

// Characters as a reader counts them: a surrogate pair is one, a lone surrogate one too.
inline qsizetype CharacterCount(std::u16string_view text)
{
    qsizetype count = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const bool pair = QChar::isHighSurrogate(text[i]) && i + 1 < text.size()
            && QChar::isLowSurrogate(text[i + 1]);
        i += pair ? 1 : 0;
        ++count;
    }
    return count;
}
