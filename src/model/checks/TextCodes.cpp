#include "model/checks/TextCodes.h"

#include <algorithm>
#include <array>

namespace {

// How a code goes on after the characters that open it.
enum class Body {
    // Nothing follows.
    None,
    // A C format's conversion (%d, %-5.2f, %1$s), or Qt's numbered %1 to %99.
    Printf,
    // Up to the closing characters on the same line; a blank straight after the opening ones
    // makes it plain text ("a < b").
    UpTo,
    // One more code unit.
    OneUnit,
};

struct CodeForm {
    std::u16string_view opens;
    Body body;
    std::u16string_view closes = {};
};

// The forms codes take, tried in this order at every character. A form found in real files is
// one row more.
constexpr CodeForm kCodeForms[] = {
    {u"%%", Body::None},
    {u"%", Body::Printf},
    {u"{", Body::UpTo, u"}"},
    {u"<", Body::UpTo, u">"},
    {u"[", Body::UpTo, u"]"},
    {u"\\", Body::OneUnit},
};

// A code longer than this is taken for plain text that happens to hold the characters.
constexpr size_t kLongestBody = 100;

bool IsDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

bool IsBlankOrBreak(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\u00A0';
}

size_t SkipDigits(std::u16string_view text, size_t at)
{
    while (at < text.size() && IsDigit(text[at]))
        ++at;
    return at;
}

size_t SkipAny(std::u16string_view text, size_t at, std::u16string_view units)
{
    while (at < text.size() && units.find(text[at]) != std::u16string_view::npos)
        ++at;
    return at;
}

// The size of the conversion that starts after "%" at at, or 0 for none.
size_t PrintfBody(std::u16string_view text, size_t at)
{
    const size_t digits = SkipDigits(text, at);
    size_t end = digits;
    if (end > at && end < text.size() && text[end] == u'$')
        ++end;
    else
        end = at;
    end = SkipAny(text, end, u"-+#0");
    end = end < text.size() && text[end] == u'*' ? end + 1 : SkipDigits(text, end);
    if (end < text.size() && text[end] == u'.') {
        ++end;
        end = end < text.size() && text[end] == u'*' ? end + 1 : SkipDigits(text, end);
    }
    end = SkipAny(text, end, u"hlLqjzt");
    if (end < text.size() && std::u16string_view(u"diouxXeEfFgGaAcsSpn@").find(text[end]) != std::u16string_view::npos)
        return end + 1 - at;
    // Qt's placeholders: digits alone.
    return digits > at && digits - at <= 2 ? digits - at : 0;
}

size_t UpToBody(std::u16string_view text, size_t at, const CodeForm& form)
{
    if (at == text.size() || IsBlankOrBreak(text[at]))
        return 0;
    const size_t limit = std::min(text.size(), at + kLongestBody);
    for (size_t end = at; end < limit; ++end) {
        if (text.substr(end).starts_with(form.closes))
            return end - at + form.closes.size();
        if (text[end] == u'\r' || text[end] == u'\n' || text.substr(end).starts_with(form.opens))
            return 0;
    }
    return 0;
}

// The size of the code of form that starts at at, or 0 when there is none.
size_t CodeSize(std::u16string_view text, size_t at, const CodeForm& form)
{
    if (!text.substr(at).starts_with(form.opens))
        return 0;
    const size_t body = at + form.opens.size();
    switch (form.body) {
    case Body::None:
        return form.opens.size();
    case Body::Printf: {
        const size_t size = PrintfBody(text, body);
        return size ? form.opens.size() + size : 0;
    }
    case Body::UpTo: {
        const size_t size = UpToBody(text, body, form);
        return size ? form.opens.size() + size : 0;
    }
    case Body::OneUnit:
        return body < text.size() ? form.opens.size() + 1 : 0;
    }
    return 0;
}

// The characters a code can open with: most of a text is skipped at one look each. Every form
// opens with an ASCII character; another would not compile here.
constexpr auto kOpeners = [] {
    std::array<bool, 128> openers{};
    for (const CodeForm& form : kCodeForms)
        openers[size_t(form.opens[0])] = true;
    return openers;
}();

} // namespace

bool MayOpenCode(char16_t c)
{
    return c < kOpeners.size() && kOpeners[c];
}

void FindCodes(std::u16string_view text, const std::function<void(CodeSpan)>& found)
{
    for (size_t at = 0; at < text.size();) {
        if (!MayOpenCode(text[at])) {
            ++at;
            continue;
        }
        size_t size = 0;
        for (const CodeForm& form : kCodeForms) {
            size = CodeSize(text, at, form);
            if (size)
                break;
        }
        if (size) {
            found({at, size});
            at += size;
        } else {
            ++at;
        }
    }
}
