/*
 * Presents the branches of a tree as a flat table that can be reordered. The constructor walks the
 * tree once and keeps each branch's position, its path and a pointer to its counts. Cells are
 * computed through that pointer on every request, so changed counts need no rebuild, only Refresh
 * to make the views ask again. Sorting moves the rows themselves, so a view's row number indexes
 * fRows directly in any order.
 */
#include "ui/progress/BranchRows.h"

#include "model/counts/BranchWalk.h"
#include "model/counts/TreeProgress.h"
#include "model/paths/RecordPathCache.h"
#include "model/tree/TItem.h"

#include <QCoreApplication>
#include <algorithm>
#include <numeric>

using namespace Qt::Literals::StringLiterals;

BranchRows::BranchRows(const TItem& root, const TreeProgress& progress, QObject* parent)
    : QAbstractTableModel(parent)
    , fProgress(progress)
{
    RecordPathCache paths;
    ForEachBranch(root, [&](const TItem& branch, const ChildRows& at) {
        // The size is read before the row is added, so place runs 0, 1, 2 in the order of the walk
        // and can restore that order after any sort.
        fRows.push_back({fRows.size(), at, QString::fromStdU16String(paths.DisplayPathOf(root, at)),
                         progress.CountsOf(branch)});
    });
}

void BranchRows::Refresh()
{
    // With no rows the last index would be at row -1, which is not a valid one.
    if (!fRows.empty())
        emit dataChanged(index(0, Records), index(rowCount() - 1, Translated));
}

int BranchRows::rowCount(const QModelIndex& parent) const
{
    // The table is flat: a cell, being a valid parent, has no rows beneath it.
    return parent.isValid() ? 0 : int(fRows.size());
}

int BranchRows::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant BranchRows::data(const QModelIndex& index, int role) const
{
    const Row& row = fRows[size_t(index.row())];
    const int share = PercentOf(row.counts->translated.words, row.counts->all.words);
    // Without a reference the share is an invalid variant, by which ShareBarDelegate knows to draw
    // a plain cell.
    if (role == kShareRole)
        return fProgress.WithReference() ? QVariant(share) : QVariant();
    if (role == Qt::TextAlignmentRole)
        return index.column() == Path ? QVariant() : QVariant(int(Qt::AlignRight | Qt::AlignVCenter));
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case Path: return row.path;
    case Records: return qulonglong(row.counts->all.records);
    case Words: return qulonglong(row.counts->all.words);
    case Characters: return qulonglong(row.counts->all.characters);
    case Translated: return fProgress.WithReference() ? QVariant(u"%1 %"_s.arg(share)) : QVariant();
    default: return {};
    }
}

QVariant BranchRows::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case Path:
        return QCoreApplication::translate("BranchRows", "Ветвь");
    case Records:
        return QCoreApplication::translate("BranchRows", "Записей");
    case Words:
        return QCoreApplication::translate("BranchRows", "Слов");
    case Characters:
        return QCoreApplication::translate("BranchRows", "Знаков");
    default:
        return QCoreApplication::translate("BranchRows", "Переведено слов");
    }
}

namespace {

// The share translated by words, exactly; a branch with no words to translate comes below any other.
double Share(const WorkCounts& counts)
{
    // The cells show whole percents; the exact quotient still puts branches with the same percent
    // in order. A branch without words gets -1, so it differs from one with 0 of 50 words
    // translated, which gets 0.
    return counts.all.words == 0 ? -1.0 : double(counts.translated.words) / double(counts.all.words);
}

} // namespace

bool BranchRows::Before(const Row& a, const Row& b, int column)
{
    const Counts& left = a.counts->all;
    const Counts& right = b.counts->all;
    switch (column) {
    case Records: return left.records < right.records;
    case Words: return left.words < right.words;
    case Characters: return left.characters < right.characters;
    case Translated: return Share(*a.counts) < Share(*b.counts);
    case Path: return a.path < b.path;
    default: return a.place < b.place;
    }
}

void BranchRows::sort(int column, Qt::SortOrder order)
{
    // Has to come before the persistent indexes are read below: a selection model turns its
    // selection into such indexes on this signal.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // The row numbers are sorted, not the rows, so that it is known afterwards where each row came
    // from.
    std::vector<size_t> places(fRows.size());
    std::iota(places.begin(), places.end(), size_t(0));
    // Stable: rows of equal keys stay in the order they were in.
    std::stable_sort(places.begin(), places.end(), [&](size_t a, size_t b) {
        // Descending swaps the arguments instead of negating the result: negated, two equal rows
        // would each come before the other, which stable_sort does not allow.
        return order == Qt::AscendingOrder ? Before(fRows[a], fRows[b], column) : Before(fRows[b], fRows[a], column);
    });
    std::vector<Row> sorted;
    sorted.reserve(fRows.size());
    std::vector<int> newRow(fRows.size());
    for (size_t place = 0; place < places.size(); ++place) {
        // places leads from new to old, newRow from old to new: places {2, 0, 1} gives newRow {1,
        // 2, 0}.
        newRow[places[place]] = int(place);
        sorted.push_back(std::move(fRows[places[place]]));
    }
    fRows = std::move(sorted);
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    // Without this mapping the selection and the current cell would keep their row numbers and so
    // move to other branches.
    for (const QModelIndex& index : before)
        after.push_back(this->index(newRow[size_t(index.row())], index.column()));
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}
