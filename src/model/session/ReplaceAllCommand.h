// One step of the history for a replace all: every record it changed, each with the part of its
// text that changed, so that one undo puts every text back and the step costs about the parts
// replaced.
#pragma once

#include "model/session/TextSplice.h"
#include "model/tree/ChildRows.h"

#include <QUndoCommand>

#include <vector>

class EditSession;

class ReplaceAllCommand : public QUndoCommand {
public:
    struct RecordChange {
        ChildRows rows;
        TextSplice splice;
    };

    ReplaceAllCommand(EditSession& session, std::vector<RecordChange> changes);

    void undo() override;
    void redo() override;

private:
    EditSession& fSession;
    std::vector<RecordChange> fChanges;
    // The first redo is the replace being made, which the user asked for and sees.
    bool fMade = false;
};
