// The reference file: loading and unloading it, matching it with the tree, its part of the text
// pane, the counts in the status bar, and stepping through the records that differ from it.
#include "ui/window/TFrmMain.h"

#include "model/paths/ReferenceMatch.h"
#include "model/tree/TItem.h"
#include "progress/Progress.h"
#include "ui/views/TItemModel.h"
#include "ui/views/TReferencePane.h"
#include "ui/views/TTreeView.h"
#include "ui/window/LoadMessages.h"
#include "ui/window/Messages.h"
#include "ui/window/PathText.h"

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

// The shortcuts wrap their handlers in a command runner; a call from the command line has no such
// wrapper around it and brings its own.
void TFrmMain::LoadReferenceFromCommandLine(const QString& path, bool announce)
{
    RunWindowCommand([this, path, announce] { LoadReference(path, announce); });
}

// A refusal returns before the name and the pane are touched. A truncated reference is still used,
// and its damage is reported even when announce is false.
void TFrmMain::LoadReference(const QString& path, bool announce)
{
    const CommandControls controls(*this);
    const EditSession::LoadResult loaded =
        fSession->LoadReference(LocalPath(FileSystemPath(path)), u"Идет чтение эталона, подождите ...");
    if (loaded.refusal) {
        // Packed files have a text of their own; any other refusal is reported as an unreadable
        // file, with its path.
        ShowMessage(this, kCaption,
                    *loaded.refusal == EditSession::Refusal::Packed ? PackedFileText()
                                                          : UnreadableReferenceText(path));
        return;
    }
    fReferenceName = FileNamePart(path);
    // The pane has to be there before the next step, because ShowReferenceOf returns at once while
    // pnlReference is null.
    ShowReferencePane(true);
    // Fills the new pane for the record already on screen without showing it again. Passing the
    // current fShows makes the call count as the latest show.
    if (fShown && fShown == trvMas->SelectedItem())
        ShowReferenceOf(*fShown, fShows);
    EnableControls(true);
    if (loaded.truncatedAt)
        ShowMessage(this, kCaption, DamagedFileText(*loaded.truncatedAt));
    else if (announce)
        ShowMessage(this, kCaption, LoadedText());
}

void TFrmMain::UnloadReference()
{
    if (!fSession->Reference()) {
        stsWork->showMessage(u"Эталон не загружен"_s);
        return;
    }
    // The pane goes before the reference does, so it is not left on screen with the text of a
    // reference already dropped.
    ShowReferencePane(false);
    fSession->UnloadReference();
    fReferenceName.clear();
    // A message from stepping through the differences would otherwise outlive the reference it
    // speaks of.
    stsWork->clearMessage();
}

// With no record stepped to, ShowDifferenceStatus does nothing, so the text still held in
// fDifferenceStatus no longer comes back on a key release.
void TFrmMain::ForgetDifferenceStep()
{
    fSteppedDifference = nullptr;
}

// The caller passes the number its show had when it began. If show 7 arrives here when fShows is
// already 8, a newer show owns the pane and this one is dropped.
void TFrmMain::ShowReferenceOf(const TItem& item, uint64_t show)
{
    // A show started during the walk of the editable part has put its own record in the pane.
    const ReferenceMatch* match = fSession->Match();
    if (!pnlReference || !match || show != fShows)
        return;
    const TItem* reference = match->ReferenceOf(item);
    if (!reference) {
        pnlReference->ShowMissing();
        return;
    }
    // A branch shows as the editable part shows it: combined, unless the check box says no.
    if (item.FItemType != kBranchType || chkNoSum->isChecked()) {
        pnlReference->ShowText(reference->FText);
        return;
    }
    // The total is counted on the reference's branch, since that is the one walked here; it may
    // hold more or fewer records than the branch in the open file.
    StartProgress(reference->CountItems(), u"Идет сборка текста эталона, подождите...");
    {
        // Scoped so that the walk is over before the progress is reset below.
        const EditSession::Walk walk(*fSession);
        pnlReference->ShowCombined(*reference);
    }
    StartProgress(0, {});
}

// Has three states: hidden without a reference, the reference's name while there is no file to
// match it with, and the three counts once both are loaded.
void TFrmMain::ShowReferenceCounts()
{
    lblReferenceCounts->setVisible(fSession->Reference() != nullptr);
    const ReferenceMatch* match = fSession->Match();
    if (!match) {
        lblReferenceCounts->setText(u"Эталон: %1"_s.arg(fReferenceName));
        return;
    }
    lblReferenceCounts->setText(u"Эталон: отличаются %1, нет в эталоне %2, только в эталоне %3"_s
                                    .arg(match->DifferingCount())
                                    .arg(match->MissingCount())
                                    .arg(match->OnlyInReferenceCount()));
}

void TFrmMain::NextDifference()
{
    StepToDifference(true);
}

void TFrmMain::PreviousDifference()
{
    StepToDifference(false);
}

// The reference is checked first, then the match, which is null while no file is loaded; each case
// tells the user which of the two to load.
void TFrmMain::StepToDifference(bool forward)
{
    if (!fSession->Reference()) {
        stsWork->showMessage(u"Сначала загрузите эталон"_s);
        return;
    }
    const ReferenceMatch* match = fSession->Match();
    if (!match) {
        stsWork->showMessage(u"Сначала загрузите файл"_s);
        return;
    }
    // The search starts from the selected record, or from null when nothing is selected.
    const ReferenceMatch::Step step = match->NextMarked(trvMas->SelectedItem(), forward);
    if (!step.record) {
        stsWork->showMessage(u"Отличий от эталона нет"_s);
        return;
    }
    const QModelIndex index = trvMas->Items().IndexOf(match->RowsOf(*step.record));
    // A tree too deep for the view has no rows to show.
    if (!index.isValid())
        return;
    fDifferenceStatus = match->StateOf(*step.record) == ReferenceState::Missing
        ? u"Записи нет в эталоне"_s
        : u"Текст отличается от эталона"_s;
    if (step.wrapped)
        fDifferenceStatus += forward ? u" (достигнут конец, поиск продолжен с начала)"_s
                                     : u" (достигнуто начало, поиск продолжен с конца)"_s;
    // Set before ShowRecord, which may run a long walk for a branch. The message follows it,
    // because showing a branch empties the status line, and ShowDifferenceStatus checks that the
    // record is still selected.
    fSteppedDifference = step.record;
    ShowRecord(index);
    ShowDifferenceStatus();
}

void TFrmMain::ShowDifferenceStatus()
{
    if (fSteppedDifference && trvMas->SelectedItem() == fSteppedDifference)
        stsWork->showMessage(fDifferenceStatus);
}
