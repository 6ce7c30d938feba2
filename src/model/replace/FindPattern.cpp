#include "model/replace/FindPattern.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace {

// A word character of any script: what a whole word must not touch on either side.
constexpr std::u16string_view kWordBefore = u"(?<![\\p{L}\\p{M}\\p{N}_])(?:";
constexpr std::u16string_view kWordAfter = u")(?![\\p{L}\\p{M}\\p{N}_])";

// A callout before the pattern runs at every position where a match is tried, so that the clock
// is read inside one long search too; PCRE2 skips the positions its start-up checks rule out.
constexpr std::u16string_view kCallout = u"(?C)";
// The clock is read at one tick in this many, a tick being a text's start or a try: a try costs
// a few nanoseconds, reading the clock up to a hundred on a virtual machine.
constexpr uint32_t kTicksPerClock = 16;
constexpr std::chrono::milliseconds kPollInterval{20};

// The pattern's leading settings, (*UTF), (*LIMIT_MATCH=n) and the like, which PCRE2 takes only
// at its very start: the callout goes after them.
size_t LeadingSettings(std::u16string_view pattern)
{
    size_t at = 0;
    while (pattern.substr(at).starts_with(u"(*")) {
        size_t end = at + 2;
        while (end < pattern.size() && ((pattern[end] >= u'A' && pattern[end] <= u'Z') || pattern[end] == u'_'))
            ++end;
        if (end < pattern.size() && pattern[end] == u'=') {
            ++end;
            while (end < pattern.size() && pattern[end] >= u'0' && pattern[end] <= u'9')
                ++end;
        }
        if (end == at + 2 || end >= pattern.size() || pattern[end] != u')')
            break;
        at = end + 1;
    }
    return at;
}

std::u16string Escaped(std::u16string_view plain)
{
    std::u16string escaped;
    escaped.reserve(plain.size() * 2);
    for (const char16_t unit : plain) {
        // PCRE2 takes a backslash before any ASCII character that is not a letter or digit as
        // that character; other characters stand for themselves.
        const bool alphanumeric = (unit >= u'0' && unit <= u'9') || (unit >= u'A' && unit <= u'Z')
            || (unit >= u'a' && unit <= u'z');
        if (unit < 0x80 && !alphanumeric)
            escaped += u'\\';
        escaped += unit;
    }
    return escaped;
}

std::string ErrorText(int code)
{
    std::array<PCRE2_UCHAR, 256> buffer{};
    const int length = pcre2_get_error_message(code, buffer.data(), buffer.size());
    std::string text;
    for (int i = 0; i < length; ++i)
        text += char(buffer[size_t(i)] < 0x80 ? buffer[size_t(i)] : '?');
    return text;
}

MatchGaveUp GaveUp(MatchGaveUp::Reason reason)
{
    if (reason == MatchGaveUp::Reason::Stopped)
        return MatchGaveUp(reason, "stopped");
    const auto seconds = std::chrono::duration<double>(MatchLimits::kTextTime).count();
    char text[64];
    std::snprintf(text, sizeof text, "more than %g s on one text", seconds);
    return MatchGaveUp(reason, text);
}

MatchGaveUp GaveUp(int result)
{
    const std::string mebibytes = std::to_string(MatchLimits::kStackBytes >> 20) + " MiB";
    switch (result) {
    case PCRE2_ERROR_MATCHLIMIT:
        return MatchGaveUp(MatchGaveUp::Reason::Steps, "more than PCRE2's match limit of "
                                                           + std::to_string(MatchLimits::kSteps)
                                                           + " steps in one match");
    case PCRE2_ERROR_JIT_STACKLIMIT:
        return MatchGaveUp(MatchGaveUp::Reason::Memory, "more than " + mebibytes + " of PCRE2's JIT stack");
    case PCRE2_ERROR_HEAPLIMIT:
        return MatchGaveUp(MatchGaveUp::Reason::Memory,
                           "more than " + std::to_string(MatchLimits::kHeapKibibytes >> 10) + " MiB of PCRE2's heap");
    case PCRE2_ERROR_DEPTHLIMIT:
    case PCRE2_ERROR_NOMEMORY:
        return MatchGaveUp(MatchGaveUp::Reason::Memory, ErrorText(result));
    default:
        return MatchGaveUp(MatchGaveUp::Reason::Failed, ErrorText(result));
    }
}

} // namespace

std::variant<FindPattern, PatternError> FindPattern::Compile(std::u16string_view pattern,
                                                             const FindOptions& options)
{
    if (pattern.empty())
        return PatternError{{}, 0, true};
    const std::u16string body = options.regularExpression ? std::u16string(pattern) : Escaped(pattern);
    const size_t settings = LeadingSettings(body);
    std::u16string source = body.substr(0, settings) + std::u16string(kCallout);
    if (options.wholeWords)
        source += std::u16string(kWordBefore) + body.substr(settings) + std::u16string(kWordAfter);
    else
        source += body.substr(settings);
    const size_t added = source.size() - body.size() - (options.wholeWords ? kWordAfter.size() : 0);

    pcre2_compile_context* context = pcre2_compile_context_create(nullptr);
    pcre2_set_newline(context, PCRE2_NEWLINE_ANYCRLF);
    pcre2_set_bsr(context, PCRE2_BSR_ANYCRLF);
    const uint32_t flags = PCRE2_UTF | PCRE2_UCP | PCRE2_MULTILINE | PCRE2_MATCH_INVALID_UTF
        | (options.caseSensitive ? 0 : PCRE2_CASELESS);
    const auto compile = [&](std::u16string_view text, int& error, PCRE2_SIZE& offset) {
        return pcre2_compile(reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(), flags, &error,
                             &offset, context);
    };
    int error = 0;
    PCRE2_SIZE offset = 0;
    // The pattern alone first, so that an error's offset is in the pattern as typed.
    pcre2_code* code = compile(body, error, offset);
    if (code) {
        pcre2_code_free(code);
        code = compile(source, error, offset);
        offset = offset >= settings + added ? offset - added : std::min(offset, settings);
    }
    pcre2_compile_context_free(context);
    if (!code) {
        // Escaping doubles the plain pattern's ASCII punctuation; the offset counts what was typed.
        const size_t typed = options.regularExpression ? offset : [&] {
            size_t at = 0;
            for (size_t i = 0; i < offset && i < body.size(); ++i, ++at)
                if (body[i] == u'\\')
                    ++i;
            return at;
        }();
        return PatternError{ErrorText(error), std::min(typed, pattern.size()), false};
    }

    FindPattern compiled;
    compiled.fCode.reset(code);
    pcre2_jit_compile(code, PCRE2_JIT_COMPLETE);
    compiled.fData.reset(pcre2_match_data_create_from_pattern(code, nullptr));
    compiled.fStack.reset(pcre2_jit_stack_create(32 * 1024, MatchLimits::kStackBytes, nullptr));
    compiled.fContext.reset(pcre2_match_context_create(nullptr));
    compiled.fWatch = std::make_unique<Watch>();
    pcre2_match_context* matchContext = compiled.fContext.get();
    pcre2_jit_stack_assign(matchContext, nullptr, compiled.fStack.get());
    pcre2_set_match_limit(matchContext, MatchLimits::kSteps);
    pcre2_set_heap_limit(matchContext, MatchLimits::kHeapKibibytes);
    pcre2_set_callout(matchContext, &FindPattern::Callout, compiled.fWatch.get());
    uint32_t groups = 0;
    pcre2_pattern_info(code, PCRE2_INFO_CAPTURECOUNT, &groups);
    compiled.fGroupCount = groups;
    return compiled;
}

void FindPattern::SetPoll(std::function<bool()> poll)
{
    fWatch->poll = std::move(poll);
    fWatch->stopAsked = false;
    fWatch->nextPoll = Watch::Clock::now() + kPollInterval;
}

bool FindPattern::Watch::Tick()
{
    if (stopAsked) {
        stop = MatchGaveUp::Reason::Stopped;
        return false;
    }
    if (++ticks % kTicksPerClock != 0)
        return true;
    const Clock::time_point now = Clock::now();
    // The text's time starts at its first look at the clock, at most a few tries in.
    if (timedText != text) {
        timedText = text;
        deadline = now + MatchLimits::kTextTime;
    }
    if (poll && now >= nextPoll) {
        try {
            stopAsked = poll();
        } catch (...) {
            stopAsked = true;
        }
        const Clock::time_point after = Clock::now();
        deadline += after - now;
        nextPoll = after + kPollInterval;
        if (stopAsked) {
            stop = MatchGaveUp::Reason::Stopped;
            return false;
        }
    }
    if (now >= deadline) {
        stop = MatchGaveUp::Reason::Time;
        return false;
    }
    return true;
}

int FindPattern::Callout(pcre2_callout_block*, void* watch)
{
    // A negative value ends pcre2_match with that error; Run looks at stop for the reason.
    return static_cast<Watch*>(watch)->Tick() ? 0 : PCRE2_ERROR_CALLOUT;
}

void FindPattern::StartText() const
{
    Watch& watch = *fWatch;
    watch.stop.reset();
    ++watch.text;
    if (!watch.Tick())
        throw GaveUp(*watch.stop);
}

std::optional<FindPattern::Match> FindPattern::MatchFrom(std::u16string_view text, size_t from,
                                                         bool notEmptyAtFrom) const
{
    StartText();
    return Run(text, std::min(from, text.size()), notEmptyAtFrom ? PCRE2_NOTEMPTY_ATSTART : 0);
}

std::optional<FindPattern::Match> FindPattern::Run(std::u16string_view text, size_t from,
                                                   uint32_t options) const
{
    // An empty view may have no data; PCRE2 wants an address all the same.
    static constexpr char16_t kEmpty = 0;
    const PCRE2_SPTR subject = reinterpret_cast<PCRE2_SPTR>(text.empty() ? &kEmpty : text.data());
    const int result = pcre2_match(fCode.get(), subject, text.size(), from, options, fData.get(),
                                   fContext.get());
    if (result == PCRE2_ERROR_NOMATCH)
        return std::nullopt;
    if (result < 0) {
        if (result == PCRE2_ERROR_CALLOUT && fWatch->stop)
            throw GaveUp(*fWatch->stop);
        throw GaveUp(result);
    }
    const PCRE2_SIZE* offsets = pcre2_get_ovector_pointer(fData.get());
    // \K in a lookahead can end a match before its start; such a match is taken as empty.
    const size_t start = offsets[0];
    const size_t end = std::max(offsets[0], offsets[1]);
    return Match{start, end, offsets, fGroupCount + 1};
}

size_t FindPattern::NextPosition(std::u16string_view text, size_t at)
{
    if (at + 1 < text.size()) {
        const char16_t unit = text[at];
        const char16_t next = text[at + 1];
        if ((unit == u'\r' && next == u'\n') || (unit >= 0xD800 && unit < 0xDC00 && next >= 0xDC00 && next < 0xE000))
            return at + 2;
    }
    return at + 1;
}
