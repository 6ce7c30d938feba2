// What find and replace look for, compiled once: plain text or a PCRE2 regular expression, with
// or without letter case, whole words or not. The window and lexorium-cli share it, so a pattern
// finds the same in both.
//
// Texts break lines with CR LF: ^ and $ match at every line start and end, . matches neither CR
// nor LF, \R matches a break. Without letter case, letters match by Unicode's simple case folding
// (Ё and ё, ß and ẞ, Σ σ ς; İ and ı only themselves). A lone surrogate in a text is never part
// of a match.
//
// No pattern can hang the window or a script: the matching of one text is bounded in steps, in
// memory and in time (MatchLimits), and a pattern that needs more is stopped with MatchGaveUp.
#pragma once

#define PCRE2_CODE_UNIT_WIDTH 16
#include <pcre2.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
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

// What the matching of one text may cost.
struct MatchLimits {
    // PCRE2's match limit, its own default: the ways one match may try. Backtracking that grows
    // with the power of the text's length, (a+)+$ on 40 letters, reaches it in about 0.1 s.
    static constexpr uint32_t kSteps = 10'000'000;
    // The JIT's stack. A repeated group keeps a frame per repetition, about 24 bytes:
    // (?:a|b)+ matches some 2,700,000 characters in one go. It is address space until a match
    // goes that deep.
    static constexpr size_t kStackBytes = size_t(64) << 20;
    // The interpreter's heap, where the JIT does not run ((*NO_JIT)); it takes about ten times
    // the JIT's memory for the same match.
    static constexpr uint32_t kHeapKibibytes = 64 * 1024;
    // All the matches in one text, or the search for one. Work that grows with the square of the
    // text's length, (?:\w+\s)+ on 200,000 letters without a blank, is no backtracking PCRE2
    // counts, only time; a linear pattern, (?:a|b)+ on 1,000,000 characters, takes 0.2 s.
    static constexpr std::chrono::milliseconds kTextTime{2000};
};

// PCRE2 gave up on a text, or was told to stop; what() says which limit, in English.
class MatchGaveUp : public std::runtime_error {
public:
    enum class Reason {
        // PCRE2's match limit (MatchLimits::kSteps, or a lower (*LIMIT_MATCH=n) of the pattern).
        Steps,
        // MatchLimits::kTextTime ran out.
        Time,
        // The JIT's stack or the interpreter's heap.
        Memory,
        // The poll asked to stop.
        Stopped,
        // Any other error PCRE2 reports.
        Failed,
    };

    MatchGaveUp(Reason reason, const std::string& what)
        : std::runtime_error(what)
        , fReason(reason)
    {
    }
    Reason reason() const { return fReason; }

private:
    Reason fReason;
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
    // Called about every 20 ms while the pattern matches, also from inside one long match, so
    // that a window can run its events; true stops the matching with MatchGaveUp (Stopped), now
    // and from then on. The time it takes is not counted against kTextTime; what it throws is
    // taken for a stop. An empty function polls nothing.
    void SetPoll(std::function<bool()> poll);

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

    // The poll and the clock of the text being matched, where PCRE2's callout finds them when
    // the pattern is moved.
    struct Watch {
        using Clock = std::chrono::steady_clock;
        std::function<bool()> poll;
        Clock::time_point nextPoll;
        bool stopAsked = false;
        // The texts started and the tries made, counted together.
        uint64_t ticks = 0;
        // The number of the text being matched, and of the one the deadline is for.
        uint64_t text = 0;
        uint64_t timedText = 0;
        Clock::time_point deadline;
        // Why the matching was stopped: Time or Stopped.
        std::optional<MatchGaveUp::Reason> stop;

        // One more try or text: looks at the clock and polls when due. False once the matching
        // must stop, with stop saying why.
        bool Tick();
    };

    FindPattern() = default;
    // The matching of another text begins. Throws MatchGaveUp once stopped.
    void StartText() const;
    // pcre2_match's result, its limits turned into MatchGaveUp: a match or none.
    std::optional<Match> Run(std::u16string_view text, size_t from, uint32_t options) const;
    // Called by PCRE2 at each position where a match is tried.
    static int Callout(pcre2_callout_block* block, void* watch);
    // The position after the one at at: a CR LF break and a surrogate pair are one position.
    static size_t NextPosition(std::u16string_view text, size_t at);

    std::unique_ptr<pcre2_code, CodeFree> fCode;
    std::unique_ptr<pcre2_match_data, DataFree> fData;
    std::unique_ptr<pcre2_jit_stack, StackFree> fStack;
    std::unique_ptr<pcre2_match_context, ContextFree> fContext;
    std::unique_ptr<Watch> fWatch;
    size_t fGroupCount = 0;
};

template <class Visit>
void FindPattern::ForEachMatch(std::u16string_view text, Visit&& visit) const
{
    StartText();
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
