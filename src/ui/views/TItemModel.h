// The loaded tree as Qt's views see it: one row per item, in file order, labelled with the
// item's name and showing its search mark; a changed record's label is bold, and the label of a
// branch that holds one is italic. A row's accessible description says all its marks in words.
// A row's node is made only when the view first asks for a row below its parent, so a million
// records cost nothing until their branches are opened.
//
// Lifetime: the model refers to the items and owns only its nodes. It follows the session it
// shows: it lets go of the tree when the session is about to replace it, and of the reference's
// match when that is about to go.
#pragma once

#include "model/tree/ChildRows.h"

#include <QAbstractItemModel>

#include <memory>
#include <unordered_map>
#include <utility>

class EditSession;
class FlaggedRecords;
class ReferenceMatch;
class TImageList;
class TItem;
struct RowStates;

class TItemModel final : public QAbstractItemModel {
    Q_OBJECT

public:
    enum Role {
        // The row's ReferenceState as an int while a reference is matched; nothing otherwise.
        ReferenceStateRole = Qt::UserRole + 1,
        // The bits of the checks the row's record fails, while it fails any.
        FailedChecksRole,
    };

    TItemModel(const TImageList& images, QObject* parent);
    ~TItemModel() override;

    // The session whose tree, changed records and reference marks the rows show; it outlives
    // the model.
    void Follow(const EditSession& session);
    // The flagged records whose marks the rows show; they outlive the model.
    void FollowChecks(const FlaggedRecords& flagged);

    // Shows the tree below root, the root's row labelled rootLabel; nullptr shows nothing.
    void SetRoot(TItem* root, const QString& rootLabel);
    // The tree now stands for another file.
    void SetRootLabel(const QString& rootLabel);
    QModelIndex RootIndex() const;
    // The item a row shows, or nullptr for no row.
    TItem* ItemAt(const QModelIndex& index) const;
    // The row reached from the top row through the children labelled as given, the first of
    // equal labels at each level; an invalid index where there is none.
    QModelIndex Find(const QStringList& labels) const;
    // The row at rows below the top row, making the nodes on the way; invalid where there is none.
    QModelIndex IndexOf(const ChildRows& rows) const;
    // The rows that lead from the top row to index; empty for the top row itself.
    ChildRows RowsOf(const QModelIndex& index) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& index) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    struct Node;

    Node* NodeAt(const QModelIndex& index) const;
    Node* ChildrenOf(Node& node) const;
    void IconChanged(const Node& node);
    // The record at rows has changed or is no longer changed: its label and those above follow,
    // once the burst of changes it came in (a replace all, a save) is over.
    void ChangeShown(const ChildRows& rows);
    // Tells the views of the labels changed since the last time, a range of rows per parent.
    void FlushChangedLabels();
    // Tells the views that item's reference state changed; an item without a row has none to tell.
    void ReferenceStateChanged(const TItem& item);
    RowStates StatesOf(const QModelIndex& index, const Node& node) const;
    QVariant LabelFont(const QModelIndex& index, const Node& node) const;
    // Leaves every item without a node and destroys the nodes, however deep they go.
    void DropNodes();

    const TImageList& fImages;
    std::unique_ptr<Node> fRoot;
    QString fRootLabel;
    const EditSession* fSession = nullptr;
    // The first and last row of the changed labels not told yet, by their parent (null for the
    // root's row). A view hears of each once: at the root, every change would cost it a text layout.
    std::unordered_map<const Node*, std::pair<int, int>> fChangedLabels;
    const FlaggedRecords* fFlagged = nullptr;
};
