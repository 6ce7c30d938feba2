/*
 * Keeps one set of translation counts for the open tree and shows it in a status field, in the
 * tooltips of branches and in a modeless box. Count makes the set when it is first needed, each
 * text change updates it, and Forget drops it, together with the box that reads it, before the
 * tree or the reference changes. The counts follow an edit at once, while the field and the box
 * are redrawn later through a queued call to ShowChanges.
 */
#include "ui/progress/ProgressController.h"

#include "model/counts/TreeProgress.h"
#include "model/session/EditSession.h"
#include "model/tree/ItemType.h"
#include "model/tree/TItem.h"
#include "ui/progress/ProgressBox.h"
#include "ui/progress/ProgressTexts.h"
#include "ui/views/TItemModel.h"
#include "ui/views/TTreeView.h"
#include "ui/window/WindowServices.h"

#include <QCoreApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QStatusBar>
#include <QToolTip>

using namespace Qt::Literals::StringLiterals;

ProgressController::ProgressController(WindowServices& services)
    : fServices(services)
{
    lblProgress = new QLabel(services.controls.stsWork);
    lblProgress->setObjectName(u"lblProgress"_s);
    services.status.AddField(lblProgress);

    EditSession& session = services.session;
    // The counts and the box refer to the tree, so they go on the signals sent before a change;
    // counting again waits for the signals sent after it.
    connect(&session, &EditSession::AboutToReplaceTree, this, &ProgressController::Forget);
    connect(&session, &EditSession::ReferenceAboutToChange, this, &ProgressController::Forget);
    connect(&session, &EditSession::TreeReplaced, this, &ProgressController::Recount);
    connect(&session, &EditSession::ReferenceChanged, this, &ProgressController::Recount);
    connect(&session, &EditSession::TextChanged, this, [this](const EditSession::TextChange& change) {
        // Nothing to update: a count made later reads the texts as they are then.
        if (!fProgress)
            return;
        fProgress->Update(*change.item);
        // A replace all changes many records at once: the field and the box show them once it is over.
        if (!fShowPending) {
            fShowPending = true;
            // Runs once control is back in the event loop: 500 changes made in one go update the
            // counts 500 times and the display once.
            QMetaObject::invokeMethod(this, &ProgressController::ShowChanges, Qt::QueuedConnection);
        }
    });
    // Tooltip events of an item view arrive at its viewport, not at the view.
    services.controls.trvMas->viewport()->installEventFilter(this);

    services.commands.Add({QCoreApplication::translate("ProgressController", "Ход перевода"),
                           {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_T)},
                           [this] { ShowBox(); },
                           false,
                           {lblProgress}});
    ShowShare();
}

ProgressController::~ProgressController()
{
    // The box is a child of the window, not of this object, and it reads fProgress, which is
    // destroyed right after this body.
    delete dlgProgress;
}

void ProgressController::Recount()
{
    Forget();
    // The status field needs the counts at once; without a reference nothing does until a tooltip
    // or the box asks, and a file is loaded as fast as ever.
    if (fServices.session.Match())
        Count();
    ShowShare();
}

TreeProgress* ProgressController::Count()
{
    const TItem* root = fServices.session.Root();
    // Made once and kept until Forget, so repeated tooltips do not count the tree again.
    if (!fProgress && root)
        fProgress = std::make_unique<TreeProgress>(*root, fServices.session.Match(), TreeProgress::Use::FollowEdits);
    return fProgress.get();
}

void ProgressController::Forget()
{
    // The box reads the counts in place.
    delete dlgProgress;
    fProgress.reset();
    ShowShare();
}

void ProgressController::ShowShare()
{
    // Counts made for a tooltip or the box without a reference leave the field hidden.
    const bool shown = fProgress && fProgress->WithReference();
    lblProgress->setVisible(shown);
    if (shown)
        lblProgress->setText(ShareTranslatedText(fProgress->Total()));
}

void ProgressController::ShowChanges()
{
    // The queued call may arrive after Forget: ShowShare then hides the field, and the pointer to
    // the box is null.
    fShowPending = false;
    ShowShare();
    if (dlgProgress)
        dlgProgress->Refresh();
}

void ProgressController::ShowBox()
{
    const TreeProgress* progress = Count();
    if (!progress) {
        fServices.status.Say(QCoreApplication::translate("ProgressController", "Файл не загружен"));
        return;
    }
    if (!dlgProgress) {
        // The lambda's capture binds to the navigator itself, not to this local name, so it stays
        // valid after the function returns.
        RecordNavigator& navigator = fServices.navigator;
        dlgProgress = new ProgressBox(*fServices.session.Root(), *progress,
                                      [&navigator](const ChildRows& rows) { navigator.Show(rows); }, &fServices.window);
        // Closing deletes the box and the QPointer turns null by itself, so the next call makes a
        // new one; a box still open is only brought to the front.
        dlgProgress->setAttribute(Qt::WA_DeleteOnClose);
    }
    dlgProgress->show();
    dlgProgress->raise();
    dlgProgress->activateWindow();
}

bool ProgressController::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::ToolTip)
        return QObject::eventFilter(watched, event);
    TTreeView& tree = *fServices.controls.trvMas;
    const auto* help = static_cast<QHelpEvent*>(event);
    // The event's position is relative to the viewport, which is what indexAt expects.
    const TItem* item = tree.Items().ItemAt(tree.indexAt(help->pos()));
    // Only a branch asks for the counts, so resting on a leaf never starts a count.
    const TreeProgress* progress = item && item->FItemType == kBranchType ? Count() : nullptr;
    const WorkCounts* counts = progress ? progress->CountsOf(*item) : nullptr;
    // A leaf keeps the tree's own tooltip, the keys; a branch shows its counts above them.
    if (!counts)
        return QObject::eventFilter(watched, event);
    const QString keys = tree.toolTip();
    const QString text = BranchCountsText(*counts, progress->WithReference());
    QToolTip::showText(help->globalPos(), keys.isEmpty() ? text : text + u"\n\n"_s + keys, tree.viewport());
    // Stops the event here; passed on, it would let the view show its own tooltip instead.
    return true;
}
