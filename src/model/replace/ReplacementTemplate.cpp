/*
 * Turns a typed replacement into an ordered list of pieces, each a run of literal text or a group
 * number, and later writes those pieces out for one match. Parse does all the refusing, so
 * AppendFor has no error to report. Group numbers are checked against the group count while
 * parsing, which ties a parsed template to the pattern that count came from.
 */
#include "model/replace/ReplacementTemplate.h"

#include "model/replace/StorableText.h"

std::variant<ReplacementTemplate, TemplateError> ReplacementTemplate::Parse(
    std::u16string_view replacement, bool regularExpression, size_t groupCount)
{
    // Typed characters the file cannot store are refused where they were typed; the escapes
    // themselves only make storable ones.
    if (const std::optional<size_t> bad = FirstUnstorable(replacement))
        return TemplateError{TemplateError::Kind::Unstorable, *bad, replacement[*bad]};
    ReplacementTemplate parsed;
    // Opens a new piece only at the start or after a group, so neighbouring characters and escapes
    // share one: a\tb\1c gives a literal with a tab in it, group 1, and the literal c.
    const auto literal = [&]() -> std::u16string& {
        if (parsed.fPieces.empty() || parsed.fPieces.back().group >= 0)
            parsed.fPieces.push_back({});
        return parsed.fPieces.back().literal;
    };
    for (size_t at = 0; at < replacement.size(); ++at) {
        const char16_t unit = replacement[at];
        if (!regularExpression || unit != u'\\') {
            literal() += unit;
            continue;
        }
        if (at + 1 == replacement.size())
            return TemplateError{TemplateError::Kind::TrailingBackslash, at};
        const char16_t escape = replacement[++at];
        if (escape >= u'0' && escape <= u'9') {
            const size_t group = size_t(escape - u'0');
            // One digit is read, so \12 is group 1 and then a literal 2. groupCount leaves out the
            // whole match, so \0 passes even when it is 0.
            if (group > groupCount)
                return TemplateError{TemplateError::Kind::NoSuchGroup, at - 1, 0, group};
            parsed.fPieces.push_back({{}, int(group)});
        } else if (escape == u'n') {
            literal() += u"\r\n";
        } else if (escape == u't') {
            literal() += u'\t';
        } else if (escape == u'\\') {
            literal() += u'\\';
        } else {
            return TemplateError{TemplateError::Kind::UnknownEscape, at - 1, escape};
        }
    }
    return parsed;
}

void ReplacementTemplate::AppendFor(std::u16string_view text, const FindPattern::Match& match,
                                    std::u16string& out) const
{
    for (const Piece& piece : fPieces) {
        if (piece.group < 0) {
            out += piece.literal;
            continue;
        }
        const size_t index = size_t(piece.group);
        if (index >= match.groups)
            continue;
        const PCRE2_SIZE start = match.offsets[2 * index];
        const PCRE2_SIZE end = match.offsets[2 * index + 1];
        // A group that took no part adds nothing. The test on end also keeps the length from
        // wrapping round when \K in a lookahead puts the whole match's end before its start.
        if (start != PCRE2_UNSET && end > start)
            out += text.substr(start, end - start);
    }
}
