// The tree view and the text pane: building the view, showing the selected item, storing edits.
#include "ui/window/TFrmMain.h"

#include "model/tree/TItem.h"
#include "progress/Progress.h"
#include "ui/views/TCombinedTextView.h"
#include "ui/views/TImageList.h"
#include "ui/views/TItemModel.h"
#include "ui/views/TMemo.h"
#include "ui/views/TReferencePane.h"
#include "ui/views/TTreeView.h"
#include "ui/views/UiText.h"
#include "ui/views/ViewDepth.h"

#include <QCheckBox>
#include <QGroupBox>

using namespace Qt::Literals::StringLiterals;

bool TFrmMain::BuildTree()
{
    TItem& root = *fSession->Root();
    if (SubtreeDepth(root) > kMaxViewDepth)
        return false;
    // The view makes a row when it first shows it: there is no walk to report.
    StartProgress(0, u"Идет формирование дерева, подождите ...");
    trvMas->Clear();
    // Selecting the root then shows the combined text of the whole file; never written.
    root.FItemType = kBranchType;
    // The root stands for the file and has no record, so no name of its own.
    trvMas->ShowTree(root, FFileName);
    StartProgress(0, {});
    return true;
}

void TFrmMain::SetTextCaption(const QString& caption)
{
    grpText->setTitle(caption);
}

void TFrmMain::SetTextEditable(bool editable)
{
    fTextEditable = editable;
    UpdatePaneAccess();
}

void TFrmMain::ShowSelected()
{
    const TItem* selected = trvMas->SelectedItem();
    if (!selected)
        return;
    const uint64_t show = ++fShows;
    ClearPane();
    ShowRecordLength();
    const TItem& item = *selected;
    if (item.FItemType == kBranchType && !chkNoSum->isChecked()) {
        ShowCombinedText(item, show);
        ShowReferenceOf(item, show);
        return;
    }
    if (item.FItemType != kBranchType) {
        SetTextEditable(true);
        SetTextCaption(u"Текст"_s);
    }
    memText->SetLines(ToQString(item.FText));
    fShown = &item;
    UpdatePaneAccess();
    ShowReferenceOf(item, show);
}

void TFrmMain::ShowCombinedText(const TItem& branch, uint64_t show)
{
    StartProgress(branch.CountItems(), u"Идет сборка текста, подождите...");
    // Typing during the walk would land in the branch's own text; the caption shows with the
    // first screen, which the view paints while it reads on.
    SetTextEditable(false);
    SetTextCaption(u"Текст (только для чтения)"_s);
    memText->hide();
    txtCombined->show();
    {
        const EditSession::Walk walk(*fSession);
        txtCombined->Show(branch);
    }
    StartProgress(0, {});
    // A show started during the walk has put the node selected by then in the pane.
    if (show != fShows)
        return;
    fShown = &branch;
    UpdatePaneAccess();
}

void TFrmMain::StoreText()
{
    const QModelIndex selected = trvMas->SelectedIndex();
    if (!selected.isValid())
        return;
    fSession->SetText(trvMas->Items().RowsOf(selected), ToUtf16(memText->Lines()),
                      memText->LastEditKind());
}

void TFrmMain::FollowTextChange(const EditSession::TextChange& change)
{
    // A replace all sends thousands of these: only what the change touches is redone.
    if (isWindowModified() != fSession->HasChanges())
        setWindowModified(fSession->HasChanges());
    if (change.item == trvMas->SelectedItem())
        ShowRecordLength();
    if (change.referenceStateFlipped)
        ShowReferenceCounts();
}

void TFrmMain::trvMasClick()
{
    ShowSelected();
}

void TFrmMain::trvMasKeyUp()
{
    ShowSelected();
}

void TFrmMain::memTextChange()
{
    if (!memText->isReadOnly())
        StoreText();
}

void TFrmMain::FollowSelection()
{
    if (!trvMas->SelectedItem())
        ClearPane();
    UpdatePaneAccess();
    ShowRecordLength();
    ShowRecordPlace();
}

void TFrmMain::UpdatePaneAccess()
{
    const bool showsSelected = fShown && trvMas->SelectedItem() == fShown;
    memText->setReadOnly(!(fTextEditable && showsSelected));
}

void TFrmMain::ClearPane()
{
    // The combined text reads the tree in place: it goes before any change of the tree.
    txtCombined->Clear();
    txtCombined->hide();
    if (pnlReference)
        pnlReference->Clear();
    memText->Clear();
    memText->show();
    fShown = nullptr;
    UpdatePaneAccess();
}
