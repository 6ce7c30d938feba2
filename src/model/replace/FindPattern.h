// What find and replace look for, compiled once: plain text or a PCRE2 regular expression, with
// or without letter case, whole words or not. The window and lexorium-cli share it, so a pattern
// finds the same in both.
//
// Texts break lines with CR LF: ^ and $ match at every line start and end, . matches neither CR
// nor LF, \R matches a break. Without letter case, letters match by Unicode's simple case folding
// (Ё and ё, ß and ẞ, Σ σ ς; İ and ı only themselves). A lone surrogate in a text is never part
// of a match.
#pragma once

#define PCRE2_CODE_UNIT_WIDTH 16
#include <pcre2.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

struct FindOptions {
    bool caseSensitive = false;
    bool wholeWords = false;
    bool regularExpression = false;
};

// Why a pattern cannot be used: PCRE2's reason in English, and the offset in the pattern as
// typed where it was found. An empty pattern has no reason.
struct PatternError {
    std::string reason;
    size_t offset = 0;
    bool empty = false;
};

// PCRE2 gave up on a text (its match, depth or stack limit): the pattern backtracks too much.
class MatchGaveUp : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class FindPattern {
public:
    // One match: where it starts and ends in the text, and its groups, valid until the next match.
    struct Match {
        size_t start;
        size_t end;
        // Where group n starts and ends: offsets[2n], offsets[2n + 1]; PCRE2_UNSET when it took
        // no part in the match.
        const PCRE2_SIZE* offsets;
        size_t groups;
    };

    static std::variant<FindPattern, PatternError> Compile(std::u16string_view pattern,
                                                           const FindOptions& options);

    // The first match that starts at or after from; with notEmptyAtFrom, one that starts at from
    // must not be empty (the one just found was). Throws MatchGaveUp.
    std::optional<Match> MatchFrom(std::u16string_view text, size_t from, bool notEmptyAtFrom = false) const;
    // visit(match) for each match from left to right; an empty match at each position once, never
    // inside a CR LF break or a surrogate pair. Throws MatchGaveUp.
    template <class Visit>
    void ForEachMatch(std::u16string_view text, Visit&& visit) const;
    // The number of capturing groups the pattern has.
    size_t GroupCount() const { return fGroupCount; }

private:
    struct CodeFree {
        void operator()(pcre2_code* code) const { pcre2_code_free(code); }
    };
    struct DataFree {
        void operator()(pcre2_match_data* data) const { pcre2_match_data_free(data); }
    };
    struct ContextFree {
        void operator()(pcre2_match_context* context) const { pcre2_match_context_free(context); }
    };
    struct StackFree {
        void operator()(pcre2_jit_stack* stack) const { pcre2_jit_stack_free(stack); }
    };

    FindPattern() = default;
    // pcre2_match's result, its limits turned into MatchGaveUp: a match or none.
    std::optional<Match> Run(std::u16string_view text, size_t from, uint32_t options) const;
    // The position after the one at at: a CR LF break and a surrogate pair are one position.
    static size_t NextPosition(std::u16string_view text, size_t at);

    std::unique_ptr<pcre2_code, CodeFree> fCode;
    std::unique_ptr<pcre2_match_data, DataFree> fData;
    std::unique_ptr<pcre2_jit_stack, StackFree> fStack;
    std::unique_ptr<pcre2_match_context, ContextFree> fContext;
    size_t fGroupCount = 0;
};

template <class Visit>
void FindPattern::ForEachMatch(std::u16string_view text, Visit&& visit) const
{
    size_t from = 0;
    uint32_t options = 0;
    while (from <= text.size()) {
        const std::optional<Match> match = Run(text, from, options);
        if (!match) {
            // After an empty match only a non-empty one may start there; else the next position.
            if (options == 0)
                return;
            from = NextPosition(text, from);
            options = 0;
            continue;
        }
        visit(*match);
        options = match->start == match->end ? PCRE2_NOTEMPTY_ATSTART | PCRE2_ANCHORED : 0;
        from = match->end;
    }
}
