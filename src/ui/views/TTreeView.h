// The tree view of the loaded file: one column, no header, labels not editable, the classic
// lines and expand buttons, the node under the mouse highlighted, a mark after the label of a
// record that differs from the reference or is missing from it, another after a record that fails
// a check, and the two events the window acts on.
#pragma once

#include <QTreeView>

class EditSession;
class FlaggedRecords;
class TImageList;
class TItem;
class TItemModel;

class TTreeView : public QTreeView {
    Q_OBJECT

public:
    TTreeView(const TImageList& images, QWidget* parent);

    // Shows the tree below root, its top row labelled rootLabel and expanded one level.
    void ShowTree(TItem& root, const QString& rootLabel);
    // Shows nothing.
    void Clear();
    // The session whose tree the view shows: the rows go when it is about to replace the tree,
    // and the reference marks follow its match.
    void Follow(const EditSession& session);
    // The records that fail a check get a mark of their own after the label.
    void FollowChecks(const FlaggedRecords& flagged);
    TItemModel& Items() const { return *fItems; }
    // The selected row, or an invalid index with none selected.
    QModelIndex SelectedIndex() const;
    // The item of the selected row, or nullptr with none selected.
    TItem* SelectedItem() const;
    // Selects the row as a left click on it would, after opening the branches above it and
    // scrolling it into view.
    void Reveal(const QModelIndex& index);

signals:
    // A left click ended, after the view has moved its selection; also on empty space.
    void Clicked();
    // A key was released; the repeats of a held key are not reported.
    void KeyUp();

protected:
    // Only the left button selects, as in the tree view of the original platform; a press on
    // empty space keeps the selection.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    // Once a node is selected, some node stays selected: neither Ctrl+click nor Ctrl+Space
    // can leave the view without one.
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override;
    // The desktop's palette may change while the window is open, a dark one for a light one.
    void changeEvent(QEvent* event) override;

private:
    void FollowPalette();

    TItemModel* fItems;
};
