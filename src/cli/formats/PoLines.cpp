/*
 * Scans PO text for the line where each entry starts and for the first zero byte in a string. Both
 * searches run on ForEachToken, which splits the text into keywords and quoted strings and passes
 * each to a visitor with its line number. It checks no grammar, so malformed input yields tokens
 * as well.
 */
#include "cli/formats/PoLines.h"

#include <algorithm>

namespace {

bool IsWordChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

bool IsOctalDigit(char c)
{
    return c >= '0' && c <= '7';
}

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// A keyword, or a quoted string with its escapes as written, outside comments.
struct PoToken {
    bool isString;
    std::string_view text;
    size_t line;
    // On a "#~" line, which holds an obsolete entry.
    bool obsolete;
};

// Works line by line, so a string without its closing quote ends with its line. Tokens are views
// into text, which must outlive them, and the visitor has no way to stop the scan.
template <class Visit>
void ForEachToken(std::string_view text, Visit&& visit)
{
    size_t lineNumber = 0;
    for (size_t lineStart = 0; lineStart < text.size();) {
        ++lineNumber;
        size_t lineEnd = text.find('\n', lineStart);
        if (lineEnd == std::string_view::npos)
            lineEnd = text.size();
        const std::string_view line = text.substr(lineStart, lineEnd - lineStart);
        lineStart = lineEnd + 1;

        size_t i = line.find_first_not_of(" \t\r\f\v");
        if (i == std::string_view::npos)
            continue;
        // "#~" lines hold obsolete entries; "#~|", "#|" and other comments hold none.
        const bool obsolete = line[i] == '#';
        if (obsolete) {
            if (line.substr(i, 2) != "#~" || line.substr(i, 3) == "#~|")
                continue;
            i += 2;
        }
        while (i < line.size()) {
            if (line[i] == '#')
                break;
            if (line[i] == '"') {
                const size_t start = ++i;
                // A backslash takes the next character with it, so an escaped quote does not end
                // the string.
                for (; i < line.size() && line[i] != '"'; ++i) {
                    if (line[i] == '\\')
                        ++i;
                }
                // A backslash at the very end moves i one past the line; this brings it back.
                i = std::min(i, line.size());
                visit(PoToken{true, line.substr(start, i - start), lineNumber, obsolete});
                ++i;
            } else if (IsWordChar(line[i])) {
                const size_t start = i;
                while (i < line.size() && IsWordChar(line[i]))
                    ++i;
                visit(PoToken{false, line.substr(start, i - start), lineNumber, obsolete});
            } else {
                ++i;
            }
        }
    }
}

// The escape that starts at text[at], a backslash, when gettext keeps 0 of it: it reads up to
// three octal digits, or any number of hex digits after "x", and keeps the value's lowest byte.
std::optional<std::string_view> ZeroEscapeAt(std::string_view text, size_t at)
{
    size_t end = at + 1;
    unsigned value = 0;
    if (end < text.size() && text[end] == 'x') {
        while (++end < text.size() && HexValue(text[end]) >= 0)
            value = value * 16 + unsigned(HexValue(text[end]));
        if (end == at + 2)
            return std::nullopt;
    } else {
        while (end < text.size() && end < at + 4 && IsOctalDigit(text[end]))
            value = value * 8 + unsigned(text[end++] - '0');
        if (end == at + 1)
            return std::nullopt;
    }
    // Only the lowest byte counts, so \400 and \x100, both 256, are zero escapes too. A long run
    // of hex digits may wrap the unsigned value, but that leaves its lowest byte correct.
    if (value % 256 != 0)
        return std::nullopt;
    return text.substr(at, end - at);
}

} // namespace

// An entry starts at its msgctxt if it has one, otherwise at its msgid. Obsolete entries are
// included. The underscore is a word character, so msgid_plural is one token and does not count as
// another entry.
std::vector<size_t> PoEntryLines(std::string_view text)
{
    std::vector<size_t> starts;
    size_t contextLine = 0; // a msgctxt still waiting for its msgid
    ForEachToken(text, [&](const PoToken& token) {
        if (token.isString)
            return;
        if (token.text == "msgctxt") {
            contextLine = token.line;
        } else if (token.text == "msgid") {
            // Lines are numbered from 1, which leaves 0 free to mean that no msgctxt is waiting.
            starts.push_back(contextLine ? contextLine : token.line);
            contextLine = 0;
        }
    });
    return starts;
}

std::optional<PoZeroByte> FindPoZeroByte(std::string_view text)
{
    std::optional<PoZeroByte> found;
    ForEachToken(text, [&](const PoToken& token) {
        // The scan runs on after a hit, so this test keeps the first one.
        if (found || !token.isString || token.obsolete)
            return;
        for (size_t i = 0; i < token.text.size() && !found; ++i) {
            if (token.text[i] == '\0') {
                found = PoZeroByte{token.line, "a zero byte"};
            } else if (token.text[i] == '\\') {
                if (const auto escape = ZeroEscapeAt(token.text, i))
                    found = PoZeroByte{token.line, std::string(*escape)};
                // Steps over the character after the backslash. In \\0 the second backslash
                // belongs to the first, and the 0 is an ordinary digit.
                ++i;
            }
        }
    });
    return found;
}
