/*
 * Puts a whole replace through the session record by record, applying each splice to the text the
 * record has at that moment. A record no longer found at its rows is skipped.
 */
#include "model/session/ReplaceAllCommand.h"

#include "model/session/EditSession.h"
#include "model/tree/TItem.h"

#include <utility>

ReplaceAllCommand::ReplaceAllCommand(EditSession& session, std::vector<RecordChange> changes)
    : fSession(session)
    , fChanges(std::move(changes))
{
}

void ReplaceAllCommand::undo()
{
    // Backwards, so that if a record was changed twice, the later splice comes off first.
    for (auto change = fChanges.rbegin(); change != fChanges.rend(); ++change)
        if (const TItem* item = fSession.ItemAt(change->rows))
            fSession.ApplyText(change->rows, change->splice.Revert(item->FText.View()));
    // Where the replace began is shown, as for any other step.
    const RecordChange& first = fChanges.front();
    // Needs at least one change. With "cat" removed at 3, the position announced is 6.
    fSession.AnnounceHistoryStep(first.rows, first.splice.at + first.splice.removed.size());
}

void ReplaceAllCommand::redo()
{
    for (const RecordChange& change : fChanges)
        if (const TItem* item = fSession.ItemAt(change.rows))
            fSession.ApplyText(change.rows, change.splice.Apply(item->FText.View()));
    if (std::exchange(fMade, true)) {
        const RecordChange& first = fChanges.front();
        fSession.AnnounceHistoryStep(first.rows, first.splice.at + first.splice.inserted.size());
    }
}
