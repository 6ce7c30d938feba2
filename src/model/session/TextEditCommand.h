// One step of the history: a change of one record's text, known by the record's rows, so that it
// outlives every view of the record. Typing into one record merges into one step until the user
// edits another record, pauses, or types a line break.
#pragma once

#include "model/session/EditKind.h"
#include "model/session/TextSplice.h"
#include "model/tree/ChildRows.h"

#include <QUndoCommand>

#include <chrono>

class EditSession;

class TextEditCommand : public QUndoCommand {
public:
    using Clock = std::chrono::steady_clock;
    // Longer than this between two keys starts a new step.
    static constexpr std::chrono::milliseconds kTypingPause{2000};

    TextEditCommand(EditSession& session, ChildRows rows, TextSplice splice,
                    EditKind kind, Clock::time_point when);

    void undo() override;
    void redo() override;
    int id() const override;
    bool mergeWith(const QUndoCommand* other) override;

private:
    // The text of the record, which this step has turned into what it is now.
    std::u16string CurrentText() const;

    EditSession& fSession;
    ChildRows fRows;
    TextSplice fSplice;
    EditKind fKind;
    Clock::time_point fLastEdit;
    // The first redo is the change being made, which the user already sees.
    bool fMade = false;
};
