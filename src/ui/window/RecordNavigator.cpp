#include "ui/window/RecordNavigator.h"

#include "model/session/EditSession.h"
#include "ui/views/TItemModel.h"
#include "ui/views/TTreeView.h"
#include "ui/window/StatusFields.h"
#include "ui/window/StepTarget.h"
#include "ui/window/TextPane.h"

#include <QCoreApplication>

using namespace Qt::Literals::StringLiterals;

RecordNavigator::RecordNavigator(TTreeView& tree, TextPane& pane, StatusFields& status, const EditSession& session)
    : fTree(tree)
    , fPane(pane)
    , fStatus(status)
{
    connect(&session, &EditSession::AboutToReplaceTree, this, [this] { fLast.reset(); });
    // Releasing the key shows the record again, and a branch's show empties the status line: the
    // step's text comes back, after the pane's own handler.
    connect(&tree, &TTreeView::KeyUp, this, &RecordNavigator::SayLastStep);
}

void RecordNavigator::Show(const QModelIndex& index)
{
    fTree.Reveal(index);
    fPane.trvMasClick();
}

bool RecordNavigator::Show(const ChildRows& rows)
{
    const QModelIndex index = fTree.Items().IndexOf(rows);
    if (!index.isValid())
        return false;
    Show(index);
    return true;
}

QString WrapNote(bool forward)
{
    return forward ? QCoreApplication::translate("RecordNavigator", " (достигнут конец, поиск продолжен с начала)")
                   : QCoreApplication::translate("RecordNavigator", " (достигнуто начало, поиск продолжен с конца)");
}

std::optional<ChildRows> RecordNavigator::SelectedRows() const
{
    const QModelIndex selected = fTree.SelectedIndex();
    return selected.isValid() ? std::optional(fTree.Items().RowsOf(selected)) : std::nullopt;
}

void RecordNavigator::Step(StepTarget& target, bool forward)
{
    const auto next = target.Next(SelectedRows(), forward);
    if (const auto* none = std::get_if<QString>(&next)) {
        fStatus.Say(*none);
        return;
    }
    const StepTarget::Found& found = std::get<StepTarget::Found>(next);
    const QModelIndex index = fTree.Items().IndexOf(found.rows);
    // A tree too deep for the view has no rows to show.
    if (!index.isValid())
        return;
    fLast = LastStep{&target, fTree.Items().ItemAt(index), found.rows, forward, found.wrapped};
    Show(index);
    SayLastStep();
}

void RecordNavigator::Restate(const ChildRows& rows)
{
    if (fLast && fLast->rows == rows)
        SayLastStep();
}

void RecordNavigator::SayLastStep()
{
    if (!fLast || fTree.SelectedItem() != fLast->record)
        return;
    std::optional<QString> text = fLast->target->Describe(fLast->rows);
    // What the step said of the record holds no more: an edit has mended it.
    if (!text) {
        fStatus.EndMessage(StatusFields::AboutRecord);
        return;
    }
    fStatus.Say(fLast->wrapped ? *text + WrapNote(fLast->forward) : *text, StatusFields::AboutRecord);
}
