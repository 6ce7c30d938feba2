/*
 * Offers commands to step through changed records, revert the selected one, and undo or redo a
 * change. Undo and redo are reached in two ways, through the command registry or through the text
 * pane's own signals, and both end in the session. The session's HistoryStepped signal then leads
 * to ShowHistoryStep(), which brings up the record and puts the caret at the change.
 */
#include "ui/changes/ChangesController.h"

#include "model/session/EditSession.h"
#include "ui/views/TMemo.h"
#include "ui/views/TTreeView.h"
#include "ui/window/WindowServices.h"

#include <QCoreApplication>

using namespace Qt::Literals::StringLiterals;

ChangesController::ChangesController(WindowServices& services)
    : fServices(services)
    , fChanged(services.session)
{
    MainControls& c = services.controls;
    RecordNavigator& navigator = services.navigator;
    CommandRegistry& commands = services.commands;
    // Capturing the local reference by reference binds the navigator itself, so the action stays
    // valid after the constructor returns, as long as the services live.
    commands.Add({QCoreApplication::translate("ChangesController", "Следующая измененная запись"),
                  {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Down)},
                  [this, &navigator] { navigator.Step(fChanged, true); },
                  true,
                  {c.trvMas}});
    commands.Add({QCoreApplication::translate("ChangesController", "Предыдущая измененная запись"),
                  {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Up)},
                  [this, &navigator] { navigator.Step(fChanged, false); },
                  true,
                  {c.trvMas}});
    commands.Add({QCoreApplication::translate("ChangesController", "Вернуть загруженный текст записи"),
                  {QKeySequence(Qt::CTRL | Qt::Key_R)},
                  [this] { RevertRecord(); },
                  true,
                  {c.trvMas}});
    // The pane and the line edits take these keys for themselves while they have the focus: the
    // pane hands them on to the history, a line edit undoes its own typing.
    commands.Add({QCoreApplication::translate("ChangesController", "Отменить изменение в любой записи"),
                  {QKeySequence(Qt::CTRL | Qt::Key_Z)},
                  [this] { Undo(); },
                  true,
                  {c.memText}});
    commands.Add({QCoreApplication::translate("ChangesController", "Повторить отмененное изменение"),
                  {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)},
                  [this] { Redo(); },
                  true,
                  {c.memText}});
    CommandGuard& guard = services.guard;
    // These signals call Undo() and Redo() without passing through the registry, so they enter the
    // guard's RunExclusive() here.
    connect(c.memText, &TMemo::UndoAsked, this, [this, &guard] { guard.RunExclusive([this] { Undo(); }); });
    connect(c.memText, &TMemo::RedoAsked, this, [this, &guard] { guard.RunExclusive([this] { Redo(); }); });
    connect(&services.session, &EditSession::HistoryStepped, this, &ChangesController::ShowHistoryStep);
}

void ChangesController::RevertRecord()
{
    // No selection and a record that Revert() refuses end in the same message.
    const std::optional<ChildRows> selected = fServices.navigator.SelectedRows();
    // The text as loaded, unit for unit: the pane would turn lone CR and LF into CR LF.
    if (!selected || !fServices.session.Revert(*selected)) {
        fServices.status.Say(QCoreApplication::translate("ChangesController", "Запись не изменена"));
        return;
    }
    // The pane still holds the text from before the revert, so it has to be filled again from the
    // session.
    fServices.pane.ShowSelected();
    fServices.status.Say(QCoreApplication::translate("ChangesController", "Возвращен загруженный текст записи"));
}

void ChangesController::Undo()
{
    // Success says nothing here: the visible result comes through HistoryStepped. Only a refused
    // step needs words.
    if (!fServices.session.Undo())
        fServices.status.Say(QCoreApplication::translate("ChangesController", "Нечего отменять"));
}

void ChangesController::Redo()
{
    if (!fServices.session.Redo())
        fServices.status.Say(QCoreApplication::translate("ChangesController", "Нечего повторять"));
}

void ChangesController::ShowHistoryStep(const ChildRows& rows, size_t offset)
{
    // A tree too deep for the view has no rows to show.
    if (!fServices.navigator.Show(rows) || !fServices.pane.Shown())
        return;
    // Reached only when the record could be selected and the pane shows it. Shown() is asked after
    // Show(), so it answers for the state after the move.
    fServices.controls.memText->setFocus(Qt::OtherFocusReason);
    fServices.pane.PutCaret(offset);
}
