// The branches of the open file as the box "Ход перевода" lists them: path, counts and the share
// translated, sortable by each column. The counts are read from the file's progress as they are,
// so a row follows every edit once the view repaints it.
//
// Lifetime: the progress and the tree outlive the rows.
#pragma once

#include "model/tree/ChildRows.h"

#include <QAbstractTableModel>

#include <vector>

class TItem;
class TreeProgress;
struct WorkCounts;

class BranchRows final : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column { Path, Records, Words, Characters, Translated, ColumnCount };
    // The share translated by words, 0 to 100, for the bar.
    static constexpr int kShareRole = Qt::UserRole + 1;

    BranchRows(const TItem& root, const TreeProgress& progress, QObject* parent);

    // Where the branch of a row sits, as the tree view counts rows.
    const ChildRows& RowsOf(const QModelIndex& index) const { return fRows[size_t(index.row())].rows; }
    // The counts changed: every row shows them again.
    void Refresh();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    void sort(int column, Qt::SortOrder order) override;

private:
    struct Row {
        // The row's place in the tree's order.
        size_t place;
        ChildRows rows;
        QString path;
        const WorkCounts* counts;
    };

    // Whether a comes before b in column, ascending; in the tree's order for no column (-1).
    static bool Before(const Row& a, const Row& b, int column);

    const TreeProgress& fProgress;
    std::vector<Row> fRows;
};
