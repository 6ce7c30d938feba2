// The reference file: loading and unloading it, matching it with the tree, its part of the text
// pane, the counts in the status bar, and stepping through the records that differ from it.
#include "TFrmMain.h"

#include "DatFile.h"
#include "LoadMessages.h"
#include "Messages.h"
#include "PathText.h"
#include "Progress.h"
#include "ReferenceMatch.h"
#include "TItem.h"
#include "TItemModel.h"
#include "TReferencePane.h"
#include "TTreeView.h"
#include "WalkGuard.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QLabel>
#include <QStatusBar>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kCaption = u"Эталон"_s;

} // namespace

void TFrmMain::OpenReference()
{
    if (dlgReference->exec() == QDialog::Accepted)
        LoadReference(dlgReference->selectedFiles().value(0));
}

void TFrmMain::LoadReferenceFromCommandLine(const QString& path)
{
    RunWindowCommand([this, path] { LoadReference(path); });
}

void TFrmMain::LoadReference(const QString& path)
{
    // A walk under way may be over the reference this load replaces.
    if (fWalks > 0)
        return;
    const CommandControls controls(*this);
    const std::string fileSystemPath = LocalPath(FileSystemPath(path));
    if (!DatFile::IsRegularFile(fileSystemPath)) {
        ShowMessage(this, kCaption, UnreadableFileText());
        return;
    }
    DatFile file(fileSystemPath);
    if (file.IsPacked()) {
        ShowMessage(this, kCaption, PackedFileText());
        return;
    }
    auto reference = std::make_unique<TItem>();
    StartProgress(file.Size(), u"Идет чтение эталона, подождите ...");
    DatReadResult read;
    {
        const WalkGuard walk(fWalks);
        read = file.ReadInto(*reference);
    }
    StartProgress(0, {});
    // The reference loaded before goes only now: a refused or failed load leaves it in place.
    if (pnlReference)
        pnlReference->Clear();
    DropReferenceMatch();
    fReference = std::move(reference);
    fReferenceName = FileNamePart(path);
    ShowReferencePane(true);
    MatchReference();
    if (fShown && fShown == trvMas->SelectedItem())
        ShowReferenceOf(*fShown, fShows);
    EnableControls(true);
    ShowMessage(this, kCaption, read.truncatedAt ? DamagedFileText(*read.truncatedAt) : LoadedText());
}

void TFrmMain::UnloadReference()
{
    if (fWalks > 0)
        return;
    if (!fReference) {
        stsWork->showMessage(u"Эталон не загружен"_s);
        return;
    }
    ShowReferencePane(false);
    DropReferenceMatch();
    fReference.reset();
    fReferenceName.clear();
    ShowReferenceCounts();
}

void TFrmMain::MatchReference()
{
    DropReferenceMatch();
    if (FRoot && fReference) {
        fReferenceMatch = std::make_unique<ReferenceMatch>(*FRoot, *fReference);
        trvMas->SetReference(fReferenceMatch.get());
    }
    ShowReferenceCounts();
}

void TFrmMain::DropReferenceMatch()
{
    trvMas->SetReference(nullptr);
    fReferenceMatch.reset();
    fSteppedDifference = nullptr;
    ShowReferenceCounts();
}

void TFrmMain::ShowReferenceOf(const TItem& item, uint64_t show)
{
    // A show started during the walk of the editable part has put its own record in the pane.
    if (!pnlReference || !fReferenceMatch || show != fShows)
        return;
    const TItem* reference = fReferenceMatch->ReferenceOf(item);
    if (!reference) {
        pnlReference->ShowMissing();
        return;
    }
    // A branch shows as the editable part shows it: combined, unless the check box says no.
    if (item.FItemType != kBranchType || chkNoSum->isChecked()) {
        pnlReference->ShowText(reference->FText);
        return;
    }
    StartProgress(reference->CountItems(), u"Идет сборка текста эталона, подождите...");
    {
        const WalkGuard walk(fWalks);
        pnlReference->ShowCombined(*reference);
    }
    StartProgress(0, {});
}

void TFrmMain::ShowReferenceCounts()
{
    lblReferenceCounts->setVisible(fReference != nullptr);
    if (!fReferenceMatch) {
        lblReferenceCounts->setText(u"Эталон: %1"_s.arg(fReferenceName));
        return;
    }
    lblReferenceCounts->setText(u"Эталон: отличаются %1, нет в эталоне %2, только в эталоне %3"_s
                                    .arg(fReferenceMatch->DifferingCount())
                                    .arg(fReferenceMatch->MissingCount())
                                    .arg(fReferenceMatch->OnlyInReferenceCount()));
}

void TFrmMain::FollowReference(const TItem& item)
{
    if (!fReferenceMatch || !fReferenceMatch->Recheck(item))
        return;
    trvMas->Items().ReferenceStateChanged(item);
    ShowReferenceCounts();
}

void TFrmMain::NextDifference()
{
    StepToDifference(true);
}

void TFrmMain::PreviousDifference()
{
    StepToDifference(false);
}

void TFrmMain::StepToDifference(bool forward)
{
    if (fWalks > 0)
        return;
    if (!fReference) {
        stsWork->showMessage(u"Сначала загрузите эталон"_s);
        return;
    }
    if (!fReferenceMatch) {
        stsWork->showMessage(u"Сначала загрузите файл"_s);
        return;
    }
    const ReferenceMatch::Step step = fReferenceMatch->NextMarked(trvMas->SelectedItem(), forward);
    if (!step.record) {
        stsWork->showMessage(u"Отличий от эталона нет"_s);
        return;
    }
    const QModelIndex index = trvMas->Items().IndexOf(fReferenceMatch->RowsOf(*step.record));
    // A tree too deep for the view has no rows to show.
    if (!index.isValid())
        return;
    fDifferenceStatus = fReferenceMatch->StateOf(*step.record) == ReferenceState::Missing
        ? u"Записи нет в эталоне"_s
        : u"Текст отличается от эталона"_s;
    if (step.wrapped)
        fDifferenceStatus += forward ? u" (достигнут конец, поиск продолжен с начала)"_s
                                     : u" (достигнуто начало, поиск продолжен с конца)"_s;
    fSteppedDifference = step.record;
    ShowRecord(index);
    ShowDifferenceStatus();
}

void TFrmMain::ShowDifferenceStatus()
{
    if (fSteppedDifference && trvMas->SelectedItem() == fSteppedDifference)
        stsWork->showMessage(fDifferenceStatus);
}
