// What a match is replaced with. Plain text stands for itself; with a regular expression, \0 is
// the whole match, \1 to \9 its groups, \n a line break (CR LF, as the game breaks lines), \t a
// tab and \\ a backslash, and any other backslash is refused rather than guessed at.
#pragma once

#include "model/replace/FindPattern.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// Why a replacement cannot be used, and where in it.
struct TemplateError {
    enum class Kind {
        // A backslash before a character it gives no meaning to; character is that one.
        UnknownEscape,
        // A backslash at the end.
        TrailingBackslash,
        // \n names a group the pattern does not have; group is n.
        NoSuchGroup,
        // Characters the file cannot store: U+0000, a lone surrogate, a CR or LF not in a CR LF.
        Unstorable,
    };
    Kind kind;
    size_t offset;
    char16_t character = 0;
    size_t group = 0;
};

class ReplacementTemplate {
public:
    static std::variant<ReplacementTemplate, TemplateError> Parse(std::u16string_view replacement,
                                                                  bool regularExpression,
                                                                  size_t groupCount);

    // Appends what replaces match, taken from text, to out.
    void AppendFor(std::u16string_view text, const FindPattern::Match& match, std::u16string& out) const;

private:
    // A run of literal text, or the group it stands for.
    struct Piece {
        std::u16string literal;
        int group = -1;
    };

    std::vector<Piece> fPieces;
};
