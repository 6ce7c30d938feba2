// The box "Ход перевода": every branch of the open file with its records, words and characters
// and a bar of the share translated, sortable by each column; a double click or Enter on a row
// shows its branch in the tree as a click would. Modeless, so the user can go on working.
//
// Lifetime: made over the progress of one tree; its owner closes it before the tree or the
// reference goes.
#pragma once

#include "model/tree/ChildRows.h"

#include <QDialog>

#include <functional>

class BranchRows;
class QTableView;
class TItem;
class TreeProgress;

class ProgressBox final : public QDialog {
    Q_OBJECT

public:
    ProgressBox(const TItem& root, const TreeProgress& progress, std::function<void(const ChildRows&)> show,
                QWidget* parent);

    // The counts changed: the rows show them again.
    void Refresh();

private:
    BranchRows* fRows;
    QTableView* tblBranches;
};
