/*
 * Turns a tree of items into Qt model rows through nodes: an index carries a raw Node pointer, the
 * node points to its item, and the item's FNode points back. Below the root, nodes come into being
 * in index(), by way of ChildrenOf, and parent(), data() and RowsOf read them. Signals from the
 * session and the flagged records end as dataChanged for the rows concerned; changed labels wait
 * in fChangedLabels for a queued flush. Because indexes, FNode and that map hold node addresses,
 * nodes stay in place until SetRoot or the destructor drops them.
 */
#include "ui/views/TItemModel.h"

#include "model/paths/ReferenceMatch.h"
#include "model/session/EditSession.h"
#include "model/session/FlaggedRecords.h"
#include "model/tree/ItemNode.h"
#include "model/tree/TItem.h"
#include "ui/views/RowDescription.h"
#include "ui/views/TImageList.h"
#include "ui/views/UiText.h"

#include <QFont>

#include <algorithm>
#include <limits>
#include <vector>

// The view's handle for one item. Its children are made together, on the first request for one.
struct TItemModel::Node final : ItemNode {
    TItemModel* model = nullptr;
    TItem* item = nullptr;
    Node* parent = nullptr;
    // Null until ChildrenOf fills it. The array is never resized, since indexes and FNode point
    // into it.
    std::unique_ptr<Node[]> children;
    int row = 0;

    // The number is ignored: data() asks the item's IsFound() when the view reads the icon again.
    void SetImageIndex(int) override { model->IconChanged(*this); }
};

TItemModel::TItemModel(const TImageList& images, QObject* parent)
    : QAbstractItemModel(parent)
    , fImages(images)
{
}

TItemModel::~TItemModel()
{
    // The items must still exist here, since DropNodes clears their FNode. Left to its own
    // destructor, fRoot would free the tree by recursion and leave FNode dangling.
    DropNodes();
}

void TItemModel::SetRoot(TItem* root, const QString& rootLabel)
{
    beginResetModel();
    // The keys are nodes about to be freed. A flush already queued still runs, but finds no entry
    // from the old tree.
    fChangedLabels.clear();
    DropNodes();
    fRootLabel = rootLabel;
    if (root) {
        fRoot = std::make_unique<Node>();
        fRoot->model = this;
        fRoot->item = root;
        root->FNode = fRoot.get();
    }
    endResetModel();
}

void TItemModel::SetRootLabel(const QString& rootLabel)
{
    fRootLabel = rootLabel;
    const QModelIndex root = RootIndex();
    if (root.isValid())
        emit dataChanged(root, root, {Qt::DisplayRole});
}

QModelIndex TItemModel::RootIndex() const
{
    return index(0, 0);
}

TItem* TItemModel::ItemAt(const QModelIndex& index) const
{
    const Node* node = NodeAt(index);
    return node ? node->item : nullptr;
}

QModelIndex TItemModel::Find(const QStringList& labels) const
{
    QModelIndex at = RootIndex();
    for (const QString& label : labels) {
        const TItem* item = ItemAt(at);
        if (!item)
            return {};
        const std::u16string name = ToUtf16(label);
        const auto& children = item->Children();
        const auto found = std::find_if(children.begin(), children.end(),
                                        [&name](const auto& child) { return child->FName == name; });
        at = found == children.end() ? QModelIndex() : index(int(found - children.begin()), 0, at);
    }
    return at;
}

QModelIndex TItemModel::IndexOf(const ChildRows& rows) const
{
    QModelIndex at = RootIndex();
    for (const uint32_t row : rows) {
        // An invalid parent would stand for the view's top level.
        if (!at.isValid() || row > uint32_t(std::numeric_limits<int>::max()))
            return {};
        at = index(int(row), 0, at);
    }
    return at;
}

ChildRows TItemModel::RowsOf(const QModelIndex& index) const
{
    ChildRows rows;
    // The climb meets the deepest row first, and the root, having no parent, adds nothing. For the
    // first child of the root's third child it collects 0, then 2, and the reversal gives {2, 0}.
    for (const Node* node = NodeAt(index); node && node->parent; node = node->parent)
        rows.push_back(uint32_t(node->row));
    std::reverse(rows.begin(), rows.end());
    return rows;
}

void TItemModel::Follow(const EditSession& session)
{
    fSession = &session;
    // This has to run inside the signal, while the old items exist: DropNodes reads their children
    // and clears their FNode.
    connect(&session, &EditSession::AboutToReplaceTree, this, [this] { SetRoot(nullptr, {}); });
    connect(&session, &EditSession::TextChanged, this, [this](const EditSession::TextChange& change) {
        if (change.changedStateFlipped)
            ChangeShown(change.rows);
        if (change.referenceStateFlipped)
            ReferenceStateChanged(*change.item);
    });
    connect(&session, &EditSession::BaselineMoved, this, [this](const std::vector<ChildRows>& saved) {
        for (const ChildRows& rows : saved)
            ChangeShown(rows);
    });
}

void TItemModel::FollowChecks(const FlaggedRecords& flagged)
{
    fFlagged = &flagged;
    // The marks' owner may go before the rows do.
    connect(&flagged, &QObject::destroyed, this, [this] { fFlagged = nullptr; });
    connect(&flagged, &FlaggedRecords::RecordChecked, this, [this](const ChildRows& rows) {
        // A tree too deep for the view has no rows to tell.
        if (const QModelIndex changed = IndexOf(rows); changed.isValid())
            emit dataChanged(changed, changed, {FailedChecksRole, Qt::AccessibleDescriptionRole});
    });
}

void TItemModel::ReferenceStateChanged(const TItem& item)
{
    // Every node of an item is this model's: only the model sets FNode.
    if (const auto* node = static_cast<const Node*>(item.FNode)) {
        const QModelIndex changed = createIndex(node->row, 0, node);
        emit dataChanged(changed, changed, {ReferenceStateRole, Qt::AccessibleDescriptionRole});
    }
}

QModelIndex TItemModel::index(int row, int column, const QModelIndex& parent) const
{
    if (column != 0 || row < 0)
        return {};
    if (!parent.isValid())
        return row == 0 && fRoot ? createIndex(0, 0, fRoot.get()) : QModelIndex();
    Node* above = NodeAt(parent);
    if (!above || static_cast<size_t>(row) >= above->item->Children().size())
        return {};
    // A request for one child makes the nodes of all its siblings at once, so the address handed
    // out stays good until the next reset.
    return createIndex(row, 0, &ChildrenOf(*above)[row]);
}

QModelIndex TItemModel::parent(const QModelIndex& index) const
{
    const Node* node = NodeAt(index);
    if (!node || !node->parent)
        return {};
    return createIndex(node->parent->row, 0, node->parent);
}

int TItemModel::rowCount(const QModelIndex& parent) const
{
    if (!parent.isValid())
        return fRoot ? 1 : 0;
    // Counted from the item, so asking whether a row can be opened makes no nodes.
    const Node* node = NodeAt(parent);
    if (!node || parent.column() != 0)
        return 0;
    // A file of at most 2 GiB holds fewer records than an int counts.
    return static_cast<int>(std::min<size_t>(node->item->Children().size(),
                                             std::numeric_limits<int>::max()));
}

int TItemModel::columnCount(const QModelIndex&) const
{
    return 1;
}

bool TItemModel::hasChildren(const QModelIndex& parent) const
{
    return rowCount(parent) > 0;
}

QVariant TItemModel::data(const QModelIndex& index, int role) const
{
    const Node* node = NodeAt(index);
    if (!node)
        return {};
    if (role == Qt::DisplayRole)
        return node == fRoot.get() ? fRootLabel : ToQString(node->item->FName);
    // IsFound() doubles as the icon's number, so it must be 0 or 1: at() in Icon throws for
    // anything else.
    if (role == Qt::DecorationRole)
        return fImages.Icon(node->item->IsFound());
    if (role == Qt::FontRole)
        return LabelFont(index, *node);
    if (role == ReferenceStateRole && fSession && fSession->Match())
        return int(fSession->Match()->StateOf(*node->item));
    if (role == FailedChecksRole && fFlagged) {
        const CheckSet failed = fFlagged->FailedAt(RowsOf(index));
        return failed.Empty() ? QVariant() : QVariant(uint(failed.Bits()));
    }
    if (role == Qt::AccessibleDescriptionRole)
        return RowDescription(StatesOf(index, *node));
    return {};
}

QVariant TItemModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The view hides its header, but a screen reader names the column by it: not by a number.
    if (section == 0 && orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return tr("Записи");
    return {};
}

Qt::ItemFlags TItemModel::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

TItemModel::Node* TItemModel::NodeAt(const QModelIndex& index) const
{
    // Another model's index, a proxy's for instance, carries a pointer that is no Node, so it
    // counts as no row.
    return index.isValid() && index.model() == this ? static_cast<Node*>(index.internalPointer())
                                                    : nullptr;
}

TItemModel::Node* TItemModel::ChildrenOf(Node& node) const
{
    if (!node.children) {
        const auto& items = node.item->Children();
        // The array's length is not stored: DropNodes walks it by the item's count of children, so
        // that list must stay the same until the nodes are dropped.
        node.children = std::make_unique<Node[]>(items.size());
        for (size_t i = 0; i < items.size(); ++i) {
            Node& child = node.children[i];
            child.model = node.model;
            child.item = items[i];
            child.parent = &node;
            child.row = static_cast<int>(i);
            child.item->FNode = &child;
        }
    }
    return node.children.get();
}

void TItemModel::IconChanged(const Node& node)
{
    const QModelIndex changed = createIndex(node.row, 0, &node);
    emit dataChanged(changed, changed, {Qt::DecorationRole, Qt::AccessibleDescriptionRole});
}

RowStates TItemModel::StatesOf(const QModelIndex& index, const Node& node) const
{
    RowStates states;
    states.found = node.item->IsFound() != 0;
    if (fSession && fSession->HasChanges()) {
        const ChangedRecords& changes = fSession->Changes();
        states.changed = changes.IsChanged(*node.item);
        states.holdsChanged = !node.item->Children().empty() && changes.HoldsChanged(RowsOf(index));
    }
    if (fSession && fSession->Match())
        states.reference = fSession->Match()->StateOf(*node.item);
    if (fFlagged)
        states.failedChecks = fFlagged->FailedAt(RowsOf(index));
    return states;
}

QVariant TItemModel::LabelFont(const QModelIndex& index, const Node& node) const
{
    if (!fSession || !fSession->HasChanges())
        return {};
    const ChangedRecords& changes = fSession->Changes();
    const bool changed = changes.IsChanged(*node.item);
    const bool holdsChanged = !node.item->Children().empty() && changes.HoldsChanged(RowsOf(index));
    if (!changed && !holdsChanged)
        return {};
    // Only these attributes are set: the view resolves the rest from its own font.
    QFont font;
    // The two marks are independent: a row for which both hold is bold and italic.
    font.setBold(changed);
    font.setItalic(holdsChanged);
    return font;
}

void TItemModel::ChangeShown(const ChildRows& rows)
{
    // The first change to find the map empty queues the flush. Once the map holds an entry, later
    // changes only add to it and rely on that flush.
    if (fChangedLabels.empty())
        QMetaObject::invokeMethod(this, &TItemModel::FlushChangedLabels, Qt::QueuedConnection);
    for (QModelIndex at = IndexOf(rows); at.isValid(); at = at.parent()) {
        const Node& node = *NodeAt(at);
        // Suppose {2, 0} changes, then {2, 5}. The first adds row 0 under the root's third child,
        // row 2 under the root and row 0 under null. The second widens the third child's range to
        // 0 to 5 and stops, since an entry for a parent means that the levels above it are entered
        // too.
        const auto [range, added] = fChangedLabels.try_emplace(node.parent, node.row, node.row);
        if (!added) {
            range->second.first = std::min(range->second.first, node.row);
            range->second.second = std::max(range->second.second, node.row);
            // A sibling's change went up from here already.
            break;
        }
    }
}

void TItemModel::FlushChangedLabels()
{
    // Taken out before any signal goes, so a change reported while a view reacts starts a fresh
    // map and queues its own flush.
    const auto changed = std::exchange(fChangedLabels, {});
    for (const auto& [parent, rows] : changed) {
        const auto indexOf = [&](int row) {
            // The parent's array exists already, since its key came from a node in it; ChildrenOf
            // only looks it up.
            return parent ? createIndex(row, 0, &ChildrenOf(const_cast<Node&>(*parent))[row])
                          : RootIndex();
        };
        emit dataChanged(indexOf(rows.first), indexOf(rows.second), {Qt::FontRole, Qt::AccessibleDescriptionRole});
    }
}

void TItemModel::DropNodes()
{
    if (!fRoot)
        return;
    // Destroying the root outright would recurse once per tree level and could overflow the stack
    // on a deep tree, so the arrays are gathered into a flat list first.
    std::vector<std::unique_ptr<Node[]>> doomed;
    std::vector<Node*> pending{fRoot.get()};
    while (!pending.empty()) {
        Node* node = pending.back();
        pending.pop_back();
        if (node->item->FNode == node)
            node->item->FNode = nullptr;
        if (!node->children)
            continue;
        // The children are queued before their array moves to doomed. The move hands over
        // ownership but leaves the nodes where they are, so the queued pointers stay valid.
        for (size_t i = 0; i < node->item->Children().size(); ++i)
            pending.push_back(&node->children[i]);
        doomed.push_back(std::move(node->children));
    }
    // Every array's nodes have given up their own children above: none destroys recursively.
    doomed.clear();
    fRoot.reset();
}
