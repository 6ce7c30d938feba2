// Runs the window's commands. An error that escapes a command is shown in the error box and the
// event loop goes on; a command that walks, replaces or steps through the tree is refused while a
// walk is under way; the command controls can be disabled for a command's run and come back, with
// the focus, on every way out; a close asked for during a command follows when the outermost ends.
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>

class EditSession;
class StatusFields;
class QWidget;

class CommandGuard : public QObject {
    Q_OBJECT

public:
    CommandGuard(QWidget& window, const EditSession& session, StatusFields& status);

    // Disables the command controls for its lifetime.
    class Disabled {
    public:
        explicit Disabled(CommandGuard& guard) : fGuard(guard) { fGuard.EnableControls(false); }
        ~Disabled() { fGuard.EnableControls(true); }
        Disabled(const Disabled&) = delete;
        Disabled& operator=(const Disabled&) = delete;

    private:
        CommandGuard& fGuard;
    };

    // A control a command disables; disabled in the order added, which decides where Qt moves
    // the focus meanwhile.
    void AddControl(QWidget* control);
    void EnableControls(bool enabled);

    void Run(const std::function<void()>& command);
    void RunExclusive(const std::function<void()>& command);
    // Runs a command the close itself asked for (the save before closing): a close asked for
    // meanwhile is this very close.
    void RunForClose(const std::function<void()>& command);
    // True while a command is under way: the close is put off until it ends.
    bool PutOffClose();

private:
    QWidget& fWindow;
    const EditSession& fSession;
    StatusFields& fStatus;
    QList<QWidget*> fControls;
    int fRunning = 0;
    bool fCloseRequested = false;
    // The focus as the command controls were disabled, and where Qt moved it then.
    QPointer<QWidget> fFocusBeforeCommand;
    QPointer<QWidget> fFocusDuringCommand;
};
