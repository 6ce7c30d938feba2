// The tree view and the text pane: building the view, showing the selected item, storing edits.
#include "TFrmMain.h"

#include "Progress.h"
#include "TImageList.h"
#include "TItem.h"
#include "TMemo.h"
#include "TTreeNode.h"
#include "TTreeView.h"
#include "TreeBuilder.h"
#include "UiText.h"
#include "WalkGuard.h"

#include <QCheckBox>
#include <QGroupBox>

using namespace Qt::Literals::StringLiterals;

bool TFrmMain::BuildTree()
{
    if (SubtreeDepth(*FRoot) > kMaxViewDepth)
        return false;
    StartProgress(FRoot->CountItems(), u"Идет формирование дерева, подождите ...");
    trvMas->clear();
    // Selecting the root then shows the combined text of the whole file; never written.
    FRoot->FItemType = kBranchType;
    {
        const WalkGuard walk(fWalks);
        AddToTree(*FRoot, *trvMas, *imlTree);
    }
    QTreeWidgetItem* rootNode = trvMas->topLevelItem(0);
    // The root stands for the file and has no record, so no name of its own.
    rootNode->setText(0, FFileName);
    rootNode->setExpanded(true);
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
    const TTreeNode* node = SelectedNode();
    if (!node)
        return;
    const uint64_t show = ++fShows;
    ClearPane();
    const TItem& item = node->Item();
    std::u16string text = item.FText;
    if (item.FItemType == kBranchType) {
        if (!chkNoSum->isChecked()) {
            StartProgress(item.CountItems(), u"Идет сборка текста, подождите...");
            // Typing during the walk would land in the branch's own text.
            SetTextEditable(false);
            {
                const WalkGuard walk(fWalks);
                text = item.CombinedText();
            }
            StartProgress(0, {});
            // A show started during the walk has put the node selected by then in the pane.
            if (show != fShows)
                return;
            SetTextCaption(u"Текст (только для чтения)"_s);
        }
    } else {
        SetTextEditable(true);
        SetTextCaption(u"Текст"_s);
    }
    memText->SetLines(ToQString(text));
    fShown = &item;
    UpdatePaneAccess();
}

void TFrmMain::StoreText()
{
    TTreeNode* node = SelectedNode();
    if (!node)
        return;
    node->Item().FText = ToUtf16(memText->Lines());
    setWindowModified(true);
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

TTreeNode* TFrmMain::SelectedNode() const
{
    const QList<QTreeWidgetItem*> selected = trvMas->selectedItems();
    // Every node of the view is a TTreeNode.
    return selected.isEmpty() ? nullptr : static_cast<TTreeNode*>(selected.first());
}

void TFrmMain::FollowSelection()
{
    if (!SelectedNode())
        ClearPane();
    UpdatePaneAccess();
}

void TFrmMain::UpdatePaneAccess()
{
    const TTreeNode* node = SelectedNode();
    const bool showsSelected = fShown && node && &node->Item() == fShown;
    memText->setReadOnly(!(fTextEditable && showsSelected));
}

void TFrmMain::ClearPane()
{
    memText->Clear();
    fShown = nullptr;
    UpdatePaneAccess();
}
