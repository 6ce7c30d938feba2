/*
 * Turns the stored check settings into a running check and shows its results. The constructor
 * reads the settings and the characters file into one FlaggedRecords object, then connects to its
 * signals; from there a started run, a finished run and a rechecked record each refresh the count
 * in the status bar. The last two also have the navigator restate what it says of a record. The
 * step commands go through fTarget, which reads the same FlaggedRecords. The settings box feeds
 * its result back into that object and writes it to disk for the next session.
 */
#include "ui/checks/ChecksController.h"

#include "model/session/FlaggedRecords.h"
#include "ui/checks/CheckSettingsDialog.h"
#include "ui/checks/FontCharactersFile.h"
#include "ui/checks/StoredCheckSettings.h"
#include "ui/spelling/SpellChecker.h"
#include "ui/views/TTreeView.h"
#include "ui/views/ViewDepth.h"
#include "ui/window/CountText.h"
#include "ui/window/WindowServices.h"

#include <QCoreApplication>
#include <QLabel>
#include <QStatusBar>
#include <QStringList>

using namespace Qt::Literals::StringLiterals;

// fFlagged has to stay declared before fTarget: members are built in the order of their
// declaration, and fTarget is bound to *fFlagged.
ChecksController::ChecksController(WindowServices& services)
    : fServices(services)
    , fFlagged(std::make_unique<FlaggedRecords>(services.session, size_t(kMaxViewDepth)))
    , fTarget(services.session, *fFlagged)
{
    const KeptCheckSettings kept = ReadCheckSettings();
    fUnchangedChosen = kept.unchangedChosen;
    // A slice short enough that a key typed meanwhile shows at once.
    fFlagged->CheckInSlices(std::chrono::milliseconds(5));
    fFlagged->SetPersonalWordsFile(SpellChecker::PersonalWordsFile());
    // The file stays named in the settings: it may be back, on a drive not yet mounted.
    const LoadedFontCharacters characters = ReadFontCharacters(ReadCharactersFile());
    fFlagged->SetFontCharacters(characters.set);
    fFlagged->SetSettings(kept.settings, !fUnchangedChosen);
    // Both problems go out as one message, since a second one would replace the first. Empty ones
    // are left out, so that no stray "; " is shown.
    QStringList problems;
    for (const QString& problem : {kept.corrections, characters.problem}) {
        if (!problem.isEmpty())
            problems << problem;
    }
    if (!problems.isEmpty())
        services.status.Say(problems.join(u"; "_s));
    services.controls.trvMas->FollowChecks(*fFlagged);
    lblCheckCounts = new QLabel(services.controls.stsWork);
    lblCheckCounts->setObjectName(u"lblCheckCounts"_s);
    services.status.AddField(lblCheckCounts);
    connect(fFlagged.get(), &FlaggedRecords::RunStarted, this, &ChecksController::ShowCount);
    connect(fFlagged.get(), &FlaggedRecords::AllChecked, this, [this] {
        ShowCount();
        // What a step said while the check went on may have changed with its end.
        if (const std::optional<ChildRows> selected = fServices.navigator.SelectedRows())
            fServices.navigator.Restate(*selected);
    });
    connect(fFlagged.get(), &FlaggedRecords::RecordChecked, this, &ChecksController::FollowRecheck);

    QWidget* const shownOn[] = {services.controls.trvMas, lblCheckCounts};
    RecordNavigator& navigator = services.navigator;
    CommandRegistry& commands = services.commands;
    commands.Add({QCoreApplication::translate("ChecksController", "Следующая запись с замечаниями проверки"),
                  {QKeySequence(Qt::Key_F8)},
                  [this, &navigator] { navigator.Step(fTarget, true); },
                  true,
                  {shownOn[0], shownOn[1]}});
    commands.Add({QCoreApplication::translate("ChecksController", "Предыдущая запись с замечаниями проверки"),
                  {QKeySequence(Qt::SHIFT | Qt::Key_F8)},
                  [this, &navigator] { navigator.Step(fTarget, false); },
                  true,
                  {shownOn[0], shownOn[1]}});
    commands.Add({QCoreApplication::translate("ChecksController", "Настройка проверки"),
                  {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_K)},
                  [this] { OpenSettings(); },
                  true,
                  {shownOn[0], shownOn[1]}});
    // The signals were connected after the settings were applied, so the label gets its first
    // state from a direct call.
    ShowCount();
}

// Defined here, where FlaggedRecords is a complete type: the header only declares it, and
// unique_ptr needs the whole type to delete it.
ChecksController::~ChecksController() = default;

void ChecksController::OpenSettings()
{
    // Taken before the box opens, as the comparison below needs the state the user was shown.
    const bool unchangedShown = fFlagged->Settings().enabled.Has(CheckId::Unchanged);
    CheckSettingsDialog dialog(fFlagged->Settings(), ReadCharactersFile(), &fServices.window);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Only a box the user turned is a choice; one left as shown goes on following the files.
    fUnchangedChosen = fUnchangedChosen || dialog.Settings().enabled.Has(CheckId::Unchanged) != unchangedShown;
    WriteCheckSettings(dialog.Settings(), fUnchangedChosen);
    WriteCharactersFile(dialog.CharactersFile());
    fFlagged->SetFontCharacters(dialog.FontCharacters());
    fFlagged->SetSettings(dialog.Settings(), !fUnchangedChosen);
    if (const std::optional<ChildRows> selected = fServices.navigator.SelectedRows())
        fServices.navigator.Restate(*selected);
}

// The rows are those of the record just checked again, which need not be the selected one; Restate
// is given them as they came.
void ChecksController::FollowRecheck(const ChildRows& rows)
{
    ShowCount();
    // The status line keeps naming what is left to fix in the record stepped to.
    fServices.navigator.Restate(rows);
}

void ChecksController::ShowCount()
{
    // Asked first, because a count taken during a run covers just the records found so far.
    if (fFlagged->Running()) {
        lblCheckCounts->setVisible(true);
        lblCheckCounts->setText(QCoreApplication::translate("ChecksController", "Проверка…"));
        return;
    }
    const size_t count = fFlagged->Count();
    // A count of 0 hides the label. Its text is set all the same, but is not seen.
    lblCheckCounts->setVisible(count > 0);
    lblCheckCounts->setText(QCoreApplication::translate("ChecksController", "Проверка: ")
                            + CountText(count, QT_TRANSLATE_N_NOOP("Count", "%n записей"), "запись", "записи"));
}
