// The checks of what breaks the game: the marks of flagged records in the tree, stepping through
// them with F8 and Shift+F8, their count in the status bar and the box that chooses the checks.
#include "ui/window/TFrmMain.h"

#include "model/session/FlaggedRecords.h"
#include "model/tree/TItem.h"
#include "ui/checks/CheckSettingsDialog.h"
#include "ui/checks/CheckTexts.h"
#include "ui/checks/StoredCheckSettings.h"
#include "ui/views/TItemModel.h"
#include "ui/views/TTreeView.h"
#include "ui/views/ViewDepth.h"

#include <QLabel>
#include <QStatusBar>

using namespace Qt::Literals::StringLiterals;

namespace {

// "1 запись", "2 записи", "5 записей", "21 запись".
QString Records(size_t count)
{
    // The last two digits are tested first because 11 to 14 take the plural whatever their last
    // digit: 112 gives tens 12 and "записей", while 22 gives ones 2 and "записи". Zero falls
    // through to "записей".
    const size_t tens = count % 100;
    const size_t ones = count % 10;
    const QString word = tens >= 11 && tens <= 14 ? u"записей"_s
        : ones == 1                               ? u"запись"_s
        : ones >= 2 && ones <= 4                  ? u"записи"_s
                                                  : u"записей"_s;
    return u"%1 %2"_s.arg(count).arg(word);
}

} // namespace

// Must run before CreateShortcuts, which puts a tooltip on lblCheckCounts. The signals are
// connected after the label exists, since their slots write to it, and the closing ShowCheckCount
// sets its first state.
void TFrmMain::CreateCheckControls()
{
    fFlagged = new FlaggedRecords(*fSession, size_t(kMaxViewDepth), this);
    fFlagged->SetSettings(ReadCheckSettings());
    trvMas->FollowChecks(*fFlagged);
    lblCheckCounts = new QLabel(stsWork);
    lblCheckCounts->setObjectName(u"lblCheckCounts"_s);
    lblCheckCounts->hide();
    stsWork->insertPermanentWidget(0, lblCheckCounts);
    connect(fFlagged, &FlaggedRecords::AllChecked, this, &TFrmMain::ShowCheckCount);
    connect(fFlagged, &FlaggedRecords::RecordChecked, this, &TFrmMain::FollowRecheck);
    // fSteppedFlagged points into the tree, so it is dropped before the tree is replaced;
    // FollowRecheck would otherwise describe a record of the old tree.
    connect(fSession.get(), &EditSession::AboutToReplaceTree, this, [this] { fSteppedFlagged = nullptr; });
    ShowCheckCount();
}

void TFrmMain::OpenCheckSettings()
{
    CheckSettingsDialog dialog(fFlagged->Settings(), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    WriteCheckSettings(dialog.Settings());
    fFlagged->SetSettings(dialog.Settings());
    // Other settings can change what is found in the record stepped to. FollowRecheck gets the
    // selected rows, so its text is rebuilt only while that record is still selected.
    if (fSteppedFlagged)
        FollowRecheck(trvMas->Items().RowsOf(trvMas->SelectedIndex()));
}

void TFrmMain::NextFlagged()
{
    StepToFlagged(true);
}

void TFrmMain::PreviousFlagged()
{
    StepToFlagged(false);
}

void TFrmMain::StepToFlagged(bool forward)
{
    if (!fSession->Root()) {
        stsWork->showMessage(u"Сначала загрузите файл"_s);
        return;
    }
    TItemModel& items = trvMas->Items();
    const QModelIndex selected = trvMas->SelectedIndex();
    const ChildRows from = selected.isValid() ? items.RowsOf(selected) : ChildRows{};
    // Null tells "nothing selected" apart from an empty row path, which stands for the top row.
    const std::optional<FlaggedRecords::Step> step = fFlagged->Next(selected.isValid() ? &from : nullptr, forward);
    const QModelIndex index = step ? items.IndexOf(step->rows) : QModelIndex();
    if (!index.isValid()) {
        stsWork->showMessage(u"Проверка: замечаний нет"_s);
        return;
    }
    ShowRecord(index);
    // Taken after ShowRecord, whose click handler may empty the status line, so the step's message
    // has to come last.
    fSteppedFlagged = items.ItemAt(index);
    fFlaggedStatus = ProblemsText(fFlagged->Describe(*fSteppedFlagged));
    if (step->wrapped)
        fFlaggedStatus += forward ? u" (достигнут конец, поиск продолжен с начала)"_s
                                  : u" (достигнуто начало, поиск продолжен с конца)"_s;
    ShowFlaggedStatus();
}

// Also runs on each key release in the tree. Comparing with the selection keeps an old step's text
// from appearing over another record.
void TFrmMain::ShowFlaggedStatus()
{
    if (fSteppedFlagged && trvMas->SelectedItem() == fSteppedFlagged)
        stsWork->showMessage(fFlaggedStatus);
}

void TFrmMain::FollowRecheck(const ChildRows& rows)
{
    ShowCheckCount();
    const QModelIndex index = trvMas->Items().IndexOf(rows);
    if (!fSteppedFlagged || trvMas->Items().ItemAt(index) != fSteppedFlagged)
        return;
    // The status line keeps naming what is left to fix in the record stepped to.
    const std::vector<Finding> findings = fFlagged->Describe(*fSteppedFlagged);
    // The record stays the one stepped to even with nothing left to report, so a later edit that
    // brings a finding back changes this text again.
    fFlaggedStatus = findings.empty() ? u"Проверка: замечаний к записи нет"_s : ProblemsText(findings);
    ShowFlaggedStatus();
}

// Three flagged records show as "Проверка: 3 записи"; at zero the label is hidden.
void TFrmMain::ShowCheckCount()
{
    const size_t count = fFlagged->Count();
    lblCheckCounts->setVisible(count > 0);
    lblCheckCounts->setText(u"Проверка: "_s + Records(count));
}
