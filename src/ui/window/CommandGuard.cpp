/*
 * Counts the commands under way and hands each to RunCommand. The count tells a close request
 * whether it must wait, and the outermost Run to end carries out a waiting one. Apart from that,
 * disabling and enabling the controls works as a pair that remembers the focus in between.
 */
#include "ui/window/CommandGuard.h"

#include "model/session/EditSession.h"
#include "ui/window/RunCommand.h"
#include "ui/window/StatusFields.h"

#include <QCoreApplication>
#include <QWidget>

using namespace Qt::Literals::StringLiterals;

CommandGuard::CommandGuard(QWidget& window, const EditSession& session, StatusFields& status)
    : fWindow(window)
    , fSession(session)
    , fStatus(status)
{
}

void CommandGuard::AddControl(QWidget* control)
{
    fControls << control;
}

void CommandGuard::EnableControls(bool enabled)
{
    // Read before the loop, since disabling the focused control moves the focus.
    if (!enabled)
        fFocusBeforeCommand = fWindow.focusWidget();
    for (QWidget* control : fControls)
        control->setEnabled(enabled);
    if (!enabled) {
        fFocusDuringCommand = fWindow.focusWidget();
        return;
    }
    // Disabling the focused control sent the focus on to the next one, edtDat with its text
    // selected; unless the user has moved it since, it goes back where the command began.
    const QPointer<QWidget> before = std::exchange(fFocusBeforeCommand, nullptr);
    const QPointer<QWidget> during = std::exchange(fFocusDuringCommand, nullptr);
    if (before && before != during && fWindow.focusWidget() == during && before->isEnabled())
        before->setFocus(Qt::OtherFocusReason);
}

void CommandGuard::Run(const std::function<void()>& command)
{
    ++fRunning;
    RunCommand(&fWindow, command);
    --fRunning;
    if (fRunning == 0 && fCloseRequested) {
        // Cleared before close(), or a command run while the window closes would end by closing it
        // again.
        fCloseRequested = false;
        fWindow.close();
    }
}

void CommandGuard::RunExclusive(const std::function<void()>& command)
{
    // A refused command is dropped, not queued. The session decides, so a command under way that
    // keeps it free does not block this one.
    if (fSession.Busy()) {
        fStatus.Say(QCoreApplication::translate("CommandGuard", "Подождите: идет другая операция"));
        return;
    }
    Run(command);
}

void CommandGuard::RunForClose(const std::function<void()>& command)
{
    ++fRunning;
    RunCommand(&fWindow, command);
    --fRunning;
    // Unlike Run, this starts no close of its own: the one that asked for the command is still
    // going on.
    fCloseRequested = false;
}

bool CommandGuard::PutOffClose()
{
    if (fRunning == 0)
        return false;
    fCloseRequested = true;
    return true;
}
