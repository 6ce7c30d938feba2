/*
 * Applies or reverts one splice on the record's current text, looked up afresh by its rows each
 * time. Typing steps share an id, which lets the undo stack offer a new one to mergeWith and fold
 * it into the last.
 */
#include "model/session/TextEditCommand.h"

#include "model/session/EditSession.h"
#include "model/tree/TItem.h"

#include <algorithm>
#include <utility>

namespace {

constexpr int kTypingId = 1;

bool HoldsLineBreak(std::u16string_view text)
{
    return text.find_first_of(u"\r\n") != std::u16string_view::npos;
}

} // namespace

TextEditCommand::TextEditCommand(EditSession& session, ChildRows rows, TextSplice splice,
                                 EditKind kind, Clock::time_point when)
    : fSession(session)
    , fRows(std::move(rows))
    , fSplice(std::move(splice))
    , fKind(kind)
    , fLastEdit(when)
{
}

std::u16string TextEditCommand::CurrentText() const
{
    const TItem* item = fSession.ItemAt(fRows);
    return item ? std::u16string(item->FText.View()) : std::u16string();
}

void TextEditCommand::undo()
{
    fSession.ApplyText(fRows, fSplice.Revert(CurrentText()));
    fSession.AnnounceHistoryStep(fRows, fSplice.at + fSplice.removed.size());
}

void TextEditCommand::redo()
{
    fSession.ApplyText(fRows, fSplice.Apply(CurrentText()));
    if (std::exchange(fMade, true))
        fSession.AnnounceHistoryStep(fRows, fSplice.at + fSplice.inserted.size());
}

int TextEditCommand::id() const
{
    // A line break closes the step it was typed in.
    const bool open = fKind == EditKind::Typing && !HoldsLineBreak(fSplice.inserted);
    // Qt does not try to merge a step whose id is -1.
    return open ? kTypingId : -1;
}

bool TextEditCommand::mergeWith(const QUndoCommand* other)
{
    // The cast holds because Qt offers only commands with the same id.
    const auto& next = static_cast<const TextEditCommand&>(*other);
    if (next.fRows != fRows || next.fLastEdit - fLastEdit > kTypingPause
        || HoldsLineBreak(next.fSplice.inserted))
        return false;
    // The record's text already holds both changes; this step now goes from before the first
    // to after the second.
    const std::u16string now = CurrentText();
    // The newer splice comes off first. For "b" then "c" typed after "a", "abc" goes back to "a",
    // and the merged splice inserts "bc" at 1.
    const std::u16string before = fSplice.Revert(next.fSplice.Revert(now));
    fSplice = TextSplice::Between(before, now);
    fLastEdit = next.fLastEdit;
    // Typing that cancels itself out leaves nothing to undo, so the stack drops the step.
    setObsolete(fSplice.Empty());
    return true;
}
