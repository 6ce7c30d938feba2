// Takes the user to a record as a left click on it would: the branches above opened, the record
// selected and shown. Steps through any set of records in view order from the selection, with one
// note when a step goes round an end, and says again what the last step said as a key is released
// in the tree while its record stays selected.
#pragma once

#include "model/tree/ChildRows.h"

#include <QObject>

#include <optional>

class EditSession;
class QModelIndex;
class QString;
class StatusFields;
class StepTarget;
class TItem;
class TTreeView;
class TextPane;

// What the status line adds when a step went round an end.
QString WrapNote(bool forward);

class RecordNavigator : public QObject {
    Q_OBJECT

public:
    RecordNavigator(TTreeView& tree, TextPane& pane, StatusFields& status, const EditSession& session);

    void Show(const QModelIndex& index);
    // False where the view has no row at rows: a tree too deep for it.
    bool Show(const ChildRows& rows);
    std::optional<ChildRows> SelectedRows() const;

    void Step(StepTarget& target, bool forward);
    // The record at rows changed what its step says: said again where it is the last step's
    // record and still selected.
    void Restate(const ChildRows& rows);

private:
    struct LastStep {
        StepTarget* target;
        const TItem* record;
        ChildRows rows;
        bool forward;
        bool wrapped;
    };

    void SayLastStep();

    TTreeView& fTree;
    TextPane& fPane;
    StatusFields& fStatus;
    std::optional<LastStep> fLast;
};
