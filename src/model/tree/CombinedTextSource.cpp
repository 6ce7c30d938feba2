/*
 * Reads the lines of a subtree's joined texts without joining them. IndexNext hands one item's
 * text at a time to IndexText, which records checkpoints and advances the running line count. Line
 * and ForEachPiece then look up the checkpoint for a line and scan forward from it. Lines indexed
 * so far can be read before the walk is complete.
 */
#include "model/tree/CombinedTextSource.h"

#include "model/text/LineBreaks.h"
#include "model/tree/RangeErrors.h"
#include "model/tree/TItem.h"

#include <algorithm>
#include <utility>

CombinedTextSource::CombinedTextSource(const TItem& top)
    : fTop(top)
    , fCursor(top)
{
}

bool CombinedTextSource::IndexNext()
{
    if (Complete())
        return false;
    const TItem& item = fCursor.Take();
    // The top's own text is never part of its combined text.
    if (&item != &fTop && !item.FText.empty())
        IndexText(item.FText);
    return true;
}

void CombinedTextSource::IndexText(std::u16string_view text)
{
    const size_t breaks = CountLineBreaks(text);
    fCheckpoints.push_back({text, fTextLines});
    if (breaks >= kLinesPerCheckpoint) {
        size_t position = 0;
        for (size_t line = 1; line <= breaks; ++line) {
            position = FindLineBreak(text, position).end;
            if (line % kLinesPerCheckpoint == 0)
                fCheckpoints.push_back({text.substr(position), fTextLines + int64_t(line)});
        }
    }
    // The text's own lines, then the empty one between its two CR LF.
    fTextLines += int64_t(breaks) + 2;
}

std::u16string_view CombinedTextSource::Line(int64_t line) const
{
    if (line < 0 || line >= LineCount())
        throw RangeError();
    // Within range only once the index is complete: the empty line after the last break, which has
    // no checkpoint.
    if (line == fTextLines)
        return {};
    return TextLine(line, CheckpointOf(line, 0));
}

size_t CombinedTextSource::CheckpointOf(int64_t line, size_t hint) const
{
    const auto starts = [this, line](size_t index) {
        return index < fCheckpoints.size() && fCheckpoints[index].firstLine <= line;
    };
    // A reader of consecutive lines stays in the hinted checkpoint or moves to the next, so these
    // two are tried before the binary search.
    for (size_t index = hint; index < hint + 2; ++index) {
        if (starts(index) && !starts(index + 1))
            return index;
    }
    const auto after = std::upper_bound(
        fCheckpoints.begin(), fCheckpoints.end(), line,
        [](int64_t wanted, const Checkpoint& each) { return wanted < each.firstLine; });
    return size_t(after - fCheckpoints.begin()) - 1;
}

std::u16string_view CombinedTextSource::TextLine(int64_t line, size_t checkpoint) const
{
    const std::u16string_view text = fCheckpoints[checkpoint].text;
    size_t start = 0;
    for (int64_t skip = line - fCheckpoints[checkpoint].firstLine; skip > 0; --skip) {
        const LineBreak lineBreak = FindLineBreak(text, start);
        // Past the text's last line: the empty line between the two CR LF that follow it.
        if (lineBreak.start == text.size())
            return {};
        start = lineBreak.end;
    }
    return text.substr(start, FindLineBreak(text, start).start - start);
}

void CombinedTextSource::ForEachPiece(TextPosition from, TextPosition to,
                                      const std::function<void(std::u16string_view)>& append) const
{
    if (to < from)
        std::swap(from, to);
    // After the swap from is the earlier position, so one test at each end covers the whole range.
    if (to.line >= LineCount() || from.line < 0)
        throw RangeError();
    size_t checkpoint = 0;
    for (int64_t line = from.line; line <= to.line; ++line) {
        std::u16string_view text;
        // The final empty line lies at fTextLines, beyond the checkpoints, and keeps the empty
        // text.
        if (line < fTextLines) {
            checkpoint = CheckpointOf(line, checkpoint);
            text = TextLine(line, checkpoint);
        }
        // A column past the line's end is cut to its end: the line then adds no characters, but
        // its break still follows.
        const size_t start = line == from.line ? std::min(from.column, text.size()) : 0;
        const size_t end = line == to.line ? std::min(to.column, text.size()) : text.size();
        if (end > start)
            append(text.substr(start, end - start));
        if (line != to.line)
            append(u"\r\n");
    }
}

std::u16string CombinedTextSource::Text(TextPosition from, TextPosition to) const
{
    std::u16string text;
    ForEachPiece(from, to, [&text](std::u16string_view piece) { text += piece; });
    return text;
}
