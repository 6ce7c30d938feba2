// The characters the game's fonts hold, as a file lists them: UTF-8 text in which every character
// is allowed, line breaks aside. Made by hand, or from a font's character map (see the README).
#pragma once

#include <QString>

#include <optional>
#include <string_view>
#include <vector>

class CharacterSet {
public:
    enum class Error {
        Unreadable,
        NotUtf8,
        // A file without a character would flag every text: most likely the wrong file.
        NoCharacters,
    };
    struct Read;

    static Read FromFile(const QString& path);
    // The characters of text, line breaks aside; nothing when it holds none.
    static std::optional<CharacterSet> FromText(std::u16string_view text);

    bool Holds(char32_t character) const { return character < fHeld.size() && fHeld[character]; }

private:
    CharacterSet() = default;

    // One flag per code point: a look-up per character of every text.
    std::vector<bool> fHeld;
};

struct CharacterSet::Read {
    std::optional<CharacterSet> set;
    // When set is nothing.
    Error error = Error::Unreadable;
    // The system's reason for an unreadable file.
    QString reason;
};
