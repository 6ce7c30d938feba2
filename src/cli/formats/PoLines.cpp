#include "PoLines.h"

namespace {

bool IsWordChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

} // namespace

std::vector<size_t> PoEntryLines(std::string_view text)
{
    std::vector<size_t> starts;
    size_t contextLine = 0; // a msgctxt still waiting for its msgid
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
        if (line[i] == '#') {
            if (line.substr(i, 2) != "#~" || line.substr(i, 3) == "#~|")
                continue;
            i += 2;
        }
        while (i < line.size()) {
            if (line[i] == '#')
                break;
            if (line[i] == '"') {
                for (++i; i < line.size() && line[i] != '"'; ++i) {
                    if (line[i] == '\\')
                        ++i;
                }
                ++i;
            } else if (IsWordChar(line[i])) {
                const size_t wordStart = i;
                while (i < line.size() && IsWordChar(line[i]))
                    ++i;
                const std::string_view word = line.substr(wordStart, i - wordStart);
                if (word == "msgctxt") {
                    contextLine = lineNumber;
                } else if (word == "msgid") {
                    starts.push_back(contextLine ? contextLine : lineNumber);
                    contextLine = 0;
                }
            } else {
                ++i;
            }
        }
    }
    return starts;
}
