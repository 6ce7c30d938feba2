// The combined text of a branch read in place: the texts of all descendants in pre-order, each
// non-empty one followed by CR LF CR LF, as the lines the text pane shows, without building the
// text. Lines are found through an index that grows one item at a time.
//
// Lifetime: a source refers to the items of its tree and reads their texts where they lie. The
// tree must outlive the source and stay unchanged while it exists; the window clears the view
// that holds a source before it changes or destroys the tree.
#pragma once

#include "model/tree/PreOrderCursor.h"

#include <compare>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>

class TItem;

struct TextPosition {
    int64_t line = 0;
    // Code units into the line; past its end means its end.
    size_t column = 0;

    auto operator<=>(const TextPosition&) const = default;
};

class CombinedTextSource {
public:
    explicit CombinedTextSource(const TItem& top);

    // Takes the next item of the subtree (the top first, then pre-order) into the index; false
    // once every item is in. One item per call, so that a caller can report progress per item
    // and show the lines known so far in between.
    bool IndexNext();
    bool Complete() const { return !fCursor.Next(); }
    // The lines known so far; once complete, every line of the text, the empty one after its
    // last line break included.
    int64_t LineCount() const { return Complete() ? fTextLines + 1 : fTextLines; }
    // Line number line (below LineCount()) without its break: part of an item's text, or empty.
    // Throws RangeError for any other number.
    std::u16string_view Line(int64_t line) const;

    // The text between two positions (in either order) in pieces, each line break as CR LF.
    void ForEachPiece(TextPosition from, TextPosition to,
                      const std::function<void(std::u16string_view)>& append) const;
    std::u16string Text(TextPosition from, TextPosition to) const;

private:
    // The rest of an item's text from the start of one of its lines. Every text has one at its
    // start; a text of many lines has one every kLinesPerCheckpoint lines, so that finding a
    // line never scans more than that many.
    struct Checkpoint {
        std::u16string_view text;
        int64_t firstLine;
    };
    static constexpr size_t kLinesPerCheckpoint = 32;

    void IndexText(std::u16string_view text);
    // The checkpoint a line is read from: the last one that starts at or before it. A walk over
    // consecutive lines passes the previous answer as hint and mostly skips the search.
    size_t CheckpointOf(int64_t line, size_t hint) const;
    // A line of the texts (below fTextLines), read from its checkpoint.
    std::u16string_view TextLine(int64_t line, size_t checkpoint) const;

    const TItem& fTop;
    PreOrderCursor<const TItem> fCursor;
    // A deque grows without copying what it holds, and without doubling its memory.
    std::deque<Checkpoint> fCheckpoints;
    // The lines of the texts indexed so far, with their separator lines.
    int64_t fTextLines = 0;
};
