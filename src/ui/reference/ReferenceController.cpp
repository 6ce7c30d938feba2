/*
 * Loads and unloads the reference, shows the selected record's reference text above the edited
 * one, and keeps the status bar counts current. The session owns the data and reports changes by
 * signals; the handlers set up in the constructor respond by clearing the reference part,
 * recounting or restating a tree row. Showing a record in the text pane leads through FollowShow
 * to ShowReferenceOf, which fills the reference part. That part reads the reference in place, so
 * it has to be cleared before the reference is replaced or freed.
 */
#include "ui/reference/ReferenceController.h"

#include "model/paths/ReferenceMatch.h"
#include "model/session/EditSession.h"
#include "model/tree/TItem.h"
#include "progress/Progress.h"
#include "ui/views/TReferencePane.h"
#include "ui/views/TTreeView.h"
#include "ui/views/UiText.h"
#include "ui/window/LoadMessages.h"
#include "ui/window/Messages.h"
#include "ui/window/PathText.h"
#include "ui/window/WindowServices.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>

using namespace Qt::Literals::StringLiterals;

namespace {

// A function, not a constant: the translation is installed after static initialisation.
QString Caption()
{
    return QCoreApplication::translate("ReferenceController", "Эталон");
}

} // namespace

// Creates the dialog and the counts label, then connects the signals and registers the commands.
// The lambdas and both step targets keep references into services, so services must outlive this
// object.
ReferenceController::ReferenceController(WindowServices& services)
    : fServices(services)
    , fDifferences(services.session, services.pane)
    , fUntranslated(services.session, services.pane)
{
    dlgReference = CreateFileDialog(&services.window, u"dlgReference"_s, QFileDialog::AcceptOpen);
    dlgReference->setWindowTitle(Caption());
    lblReferenceCounts = new QLabel(services.controls.stsWork);
    lblReferenceCounts->setObjectName(u"lblReferenceCounts"_s);
    services.status.AddField(lblReferenceCounts);

    EditSession& session = services.session;
    // ShowCounts reads everything afresh from the session, so one slot serves both sides of a tree
    // change as well as a change of reference.
    connect(&session, &EditSession::AboutToReplaceTree, this, &ReferenceController::ShowCounts);
    connect(&session, &EditSession::TreeReplaced, this, &ReferenceController::ShowCounts);
    connect(&session, &EditSession::ReferenceChanged, this, &ReferenceController::ShowCounts);
    // This signal comes while the old reference still exists, the last moment at which the part
    // can let go of texts it reads in place. The part is null until a first load succeeds, hence
    // the test.
    connect(&session, &EditSession::ReferenceAboutToChange, this, [this] {
        if (pnlReference)
            pnlReference->Clear();
    });
    // An edit that leaves the record's state against the reference as it was needs neither a
    // recount nor a new tree mark, so ordinary typing mostly ends at the first test.
    connect(&session, &EditSession::TextChanged, this, [this](const EditSession::TextChange& change) {
        if (!change.referenceStateFlipped)
            return;
        ShowCounts();
        fServices.navigator.Restate(change.rows);
    });
    connect(&services.pane, &TextPane::RecordShown, this, &ReferenceController::FollowShow);
    connect(&services.pane, &TextPane::Cleared, this, [this] {
        if (pnlReference)
            pnlReference->Clear();
    });

    MainControls& c = services.controls;
    // An alias of the services' navigator, not a local object: the lambdas that capture it by
    // reference stay valid after the constructor returns.
    RecordNavigator& navigator = services.navigator;
    CommandRegistry& commands = services.commands;
    commands.Add({QCoreApplication::translate("ReferenceController", "Загрузить эталон"),
                  {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O)},
                  [this] { OpenReference(); },
                  true,
                  {c.btnDat}});
    commands.Add({QCoreApplication::translate("ReferenceController", "Убрать эталон"),
                  {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_W)},
                  [this] { UnloadReference(); },
                  true,
                  {c.btnDat, lblReferenceCounts}});
    // The F7 pair shares fDifferences and the F6 pair shares fUntranslated; within a pair just the
    // direction flag passed to Step differs.
    commands.Add({QCoreApplication::translate("ReferenceController", "Следующее отличие от эталона"),
                  {QKeySequence(Qt::Key_F7)},
                  [this, &navigator] { navigator.Step(fDifferences, true); },
                  true,
                  {c.trvMas, lblReferenceCounts}});
    commands.Add({QCoreApplication::translate("ReferenceController", "Предыдущее отличие от эталона"),
                  {QKeySequence(Qt::SHIFT | Qt::Key_F7)},
                  [this, &navigator] { navigator.Step(fDifferences, false); },
                  true,
                  {c.trvMas, lblReferenceCounts}});
    commands.Add({QCoreApplication::translate("ReferenceController", "Следующая непереведённая запись"),
                  {QKeySequence(Qt::Key_F6)},
                  [this, &navigator] { navigator.Step(fUntranslated, true); },
                  true,
                  {c.trvMas, lblReferenceCounts}});
    commands.Add({QCoreApplication::translate("ReferenceController", "Предыдущая непереведённая запись"),
                  {QKeySequence(Qt::SHIFT | Qt::Key_F6)},
                  [this, &navigator] { navigator.Step(fUntranslated, false); },
                  true,
                  {c.trvMas, lblReferenceCounts}});
}

ReferenceController::~ReferenceController()
{
    // The part reads the reference in place, and the reference goes after the controller.
    if (pnlReference)
        pnlReference->Clear();
}

void ReferenceController::LoadFromCommandLine(const QString& path, bool announce)
{
    fServices.guard.Run([this, path, announce] { LoadReference(path, announce); });
}

void ReferenceController::OpenReference()
{
    // value(0) yields an empty string for an empty selection, where indexing would be out of
    // range.
    if (dlgReference->exec() == QDialog::Accepted)
        LoadReference(dlgReference->selectedFiles().value(0));
}

// Reads the file through the session, then brings the reference part in line with it. A refusal
// returns before this method touches the name or the part. A load that succeeds creates the part
// if there is none yet; later loads reuse it.
void ReferenceController::LoadReference(const QString& path, bool announce)
{
    // Keeps the commands off until the method returns, by the early return for a refusal as well.
    const CommandGuard::Disabled disabled(fServices.guard);
    const EditSession::LoadResult loaded
        = fServices.session.LoadReference(LocalPath(FileSystemPath(path)),
                                          ToUtf16(QCoreApplication::translate("ReferenceController",
                                                                              "Идет чтение эталона, подождите ...")));
    QWidget* const window = &fServices.window;
    if (loaded.refusal) {
        ShowMessage(window, Caption(),
                    *loaded.refusal == EditSession::Refusal::Packed ? PackedFileText() : UnreadableReferenceText(path));
        return;
    }
    fReferenceName = FileNamePart(path);
    // The part is created without a parent and handed to the text pane. This class does not delete
    // it, and drops its pointer on unloading.
    if (!pnlReference) {
        pnlReference = new TReferencePane(nullptr);
        pnlReference->setObjectName(u"pnlReference"_s);
        fServices.pane.SetUpperPart(pnlReference);
    }
    // The record already on screen was shown before this reference arrived, so no RecordShown is
    // due for it; without this call its reference text would be missing until the next show.
    if (const TItem* shown = fServices.pane.Shown())
        ShowReferenceOf(*shown);
    fServices.guard.EnableControls(true);
    // Damage is reported even when announce is false, and takes the place of the success message.
    if (loaded.truncatedAt)
        ShowMessage(window, Caption(), DamagedFileText(*loaded.truncatedAt));
    else if (announce)
        ShowMessage(window, Caption(), LoadedText());
}

void ReferenceController::UnloadReference()
{
    if (!fServices.session.Reference()) {
        fServices.status.Say(QCoreApplication::translate("ReferenceController", "Эталон не загружен"));
        return;
    }
    // The order matters: the part lets go of the texts, leaves the text pane, and its pointer
    // becomes null, all before the session drops the reference. Handlers that run during the
    // unload then find no part to touch.
    pnlReference->Clear();
    fServices.pane.SetUpperPart(nullptr);
    pnlReference = nullptr;
    fServices.session.UnloadReference();
    fReferenceName.clear();
    fServices.status.ClearMessage();
}

// Example: show 8 starts while show 7 is still walking a branch. When the signal for 7 arrives,
// IsLatest(7) is false, and the reference text belonging to 8 stays.
void ReferenceController::FollowShow(const TItem& item, uint64_t show)
{
    // A show started during the walk of the editable part has put its own record in the pane.
    if (fServices.pane.IsLatest(show))
        ShowReferenceOf(item);
}

void ReferenceController::ShowReferenceOf(const TItem& item)
{
    const ReferenceMatch* match = fServices.session.Match();
    // A reference can be loaded with no file open; there is then no match and nothing to pair the
    // item with.
    if (!pnlReference || !match)
        return;
    const TItem* reference = match->ReferenceOf(item);
    if (!reference) {
        pnlReference->ShowMissing();
        return;
    }
    // A branch shows as the editable part shows it: combined, unless the check box says no.
    if (!fServices.pane.CombinesBranch(item)) {
        pnlReference->ShowText(reference->FText);
        return;
    }
    // The total comes from the reference's branch, not the edited one: that is the branch walked
    // here, and the two may hold different numbers of records.
    StartProgress(reference->CountItems(),
                  ToUtf16(
                      QCoreApplication::translate("ReferenceController", "Идет сборка текста эталона, подождите...")));
    {
        // Holds the session busy while the combined text is built in place from the reference. The
        // braces end the hold before the progress is reset.
        const EditSession::Walk walk(fServices.session);
        pnlReference->ShowCombined(*reference);
    }
    StartProgress(0, {});
}

void ReferenceController::ShowCounts()
{
    // Visibility follows the reference alone. With a reference but no file the label stays visible
    // and shows a name, since there is nothing to count.
    lblReferenceCounts->setVisible(fServices.session.Reference() != nullptr);
    const ReferenceMatch* match = fServices.session.Match();
    if (!match) {
        lblReferenceCounts->setText(
            QCoreApplication::translate("ReferenceController", "Эталон: %1").arg(fReferenceName));
        return;
    }
    // What is left to translate first: a narrow status bar shortens the field from the right.
    lblReferenceCounts->setText(
        QCoreApplication::translate(
            "ReferenceController",
            "Не переведено %1 · отличаются от эталона %2 · нет в эталоне %3 · только в эталоне %4")
            .arg(match->UntranslatedCount())
            .arg(match->DifferingCount())
            .arg(match->MissingCount())
            .arg(match->OnlyInReferenceCount()));
}
