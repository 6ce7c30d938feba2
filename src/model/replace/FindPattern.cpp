#include "model/replace/FindPattern.h"

#include <algorithm>
#include <array>

namespace {

// A word character of any script: what a whole word must not touch on either side.
constexpr std::u16string_view kWordBefore = u"(?<![\\p{L}\\p{M}\\p{N}_])(?:";
constexpr std::u16string_view kWordAfter = u")(?![\\p{L}\\p{M}\\p{N}_])";

// Deep patterns need more than the JIT's default 32 KiB before PCRE2 gives up.
constexpr size_t kJitStackSize = 1024 * 1024;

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

} // namespace

std::variant<FindPattern, PatternError> FindPattern::Compile(std::u16string_view pattern,
                                                             const FindOptions& options)
{
    if (pattern.empty())
        return PatternError{{}, 0, true};
    const std::u16string body = options.regularExpression ? std::u16string(pattern) : Escaped(pattern);
    std::u16string source = body;
    if (options.wholeWords)
        source = std::u16string(kWordBefore) + body + std::u16string(kWordAfter);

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
    if (code && options.wholeWords) {
        pcre2_code_free(code);
        code = compile(source, error, offset);
        offset = offset >= kWordBefore.size() ? offset - kWordBefore.size() : 0;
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
    compiled.fStack.reset(pcre2_jit_stack_create(32 * 1024, kJitStackSize, nullptr));
    compiled.fContext.reset(pcre2_match_context_create(nullptr));
    pcre2_jit_stack_assign(compiled.fContext.get(), nullptr, compiled.fStack.get());
    uint32_t groups = 0;
    pcre2_pattern_info(code, PCRE2_INFO_CAPTURECOUNT, &groups);
    compiled.fGroupCount = groups;
    return compiled;
}

std::optional<FindPattern::Match> FindPattern::MatchFrom(std::u16string_view text, size_t from,
                                                         bool notEmptyAtFrom) const
{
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
    if (result < 0)
        throw MatchGaveUp(ErrorText(result));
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
