/*
 * Builds a dialog around a sortable table of branches, with a model that the dialog owns.
 * Activating a row turns its index into the branch's position in the tree and passes that to the
 * caller's callback. The model sorts its own rows with no proxy in between, so the view's index
 * fits it directly. When the counts change, the owner calls Refresh, which makes the table read
 * them again.
 */
#include "ui/progress/ProgressBox.h"

#include "ui/progress/BranchRows.h"
#include "ui/progress/ShareBarDelegate.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

ProgressBox::ProgressBox(const TItem& root, const TreeProgress& progress, std::function<void(const ChildRows&)> show,
                         QWidget* parent)
    : QDialog(parent)
{
    setObjectName(u"dlgProgress"_s);
    setWindowTitle(QCoreApplication::translate("ProgressBox", "Ход перевода"));
    fRows = new BranchRows(root, progress, this);
    tblBranches = new QTableView(this);
    tblBranches->setObjectName(u"tblBranches"_s);
    tblBranches->setAccessibleName(QCoreApplication::translate("ProgressBox", "Ветви"));
    tblBranches->setModel(fRows);
    tblBranches->setItemDelegateForColumn(BranchRows::Translated, new ShareBarDelegate(tblBranches));
    tblBranches->verticalHeader()->hide();
    tblBranches->setSelectionBehavior(QAbstractItemView::SelectRows);
    tblBranches->setSelectionMode(QAbstractItemView::SingleSelection);
    tblBranches->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tblBranches->setWordWrap(false);
    // The tree's order until the user picks a column.
    tblBranches->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    // Turning sorting on sorts at once by the header's indicator, so the indicator is set first:
    // with -1 the model compares the places of the rows and the tree's order stays.
    tblBranches->setSortingEnabled(true);
    tblBranches->horizontalHeader()->setSectionResizeMode(BranchRows::Path, QHeaderView::Stretch);
    for (const int column : {BranchRows::Records, BranchRows::Words, BranchRows::Characters})
        tblBranches->setColumnWidth(column, 80);
    tblBranches->setColumnWidth(BranchRows::Translated, 140);
    // Double click, and Enter on the current row.
    connect(tblBranches, &QTableView::activated, this,
            [this, show = std::move(show)](const QModelIndex& index) { show(fRows->RowsOf(index)); });

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // Enter belongs to the list: it shows the branch, it does not close the box.
    for (QAbstractButton* button : buttons->buttons()) {
        if (auto* push = qobject_cast<QPushButton*>(button)) {
            // Push buttons in a QDialog are auto-default from the start, so clearing the default
            // alone would still let Enter press one.
            push->setAutoDefault(false);
            push->setDefault(false);
        }
    }
    // The Close button has the reject role, so its click arrives as rejected. Closing also deletes
    // the box if its owner has set WA_DeleteOnClose.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tblBranches);
    layout->addWidget(buttons);
    resize(640, 480);
}

void ProgressBox::Refresh()
{
    fRows->Refresh();
}
