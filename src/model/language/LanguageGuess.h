// Which language texts are in, told by their letters: "ru" where most are Cyrillic, "en" where most
// are Latin. The first 10,000 letters decide, so a guess over a large file costs little.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

class LanguageGuess {
public:
    void Add(std::u16string_view text);
    // Enough letters are counted: adding more would change nothing.
    bool Enough() const;
    // Nothing when the texts held no letters.
    std::optional<std::string> Language() const;

private:
    size_t fCyrillic = 0;
    size_t fLatin = 0;
};
