// Every command of the window, registered once by the feature that owns it: its Russian name, its
// keys, what it does and whether it walks the tree. The registry makes the keys work, names them
// in the tooltips of the controls the command stands for, and lists every command for the key
// list and the command search.
#pragma once

#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <vector>

class CommandGuard;
class QWidget;

struct Command {
    QString name;
    QList<QKeySequence> keys;
    std::function<void()> run;
    // Walks, replaces or steps through the tree: refused while a walk is under way.
    bool walksTree = false;
    // The controls whose tooltips name the keys.
    QList<QWidget*> shownOn = {};
    // With a control, the keys act only while it has the focus, and keep their own meaning
    // elsewhere (Enter clicks a focused button).
    QWidget* onlyIn = nullptr;
};

class CommandRegistry : public QObject {
    Q_OBJECT

public:
    CommandRegistry(QWidget& window, CommandGuard& guard);

    // Makes each key a shortcut of the window and adds a line "name: keys" to each control's
    // tooltip; the command is known by its place in All().
    void Add(Command command);
    const std::vector<Command>& All() const { return fCommands; }
    // Runs the command as its key would: through the guard, refused during a walk if it walks.
    void Run(const Command& command);
    // The keys as the tooltips and the lists write them: "F3, Shift+F3".
    static QString KeysText(const QList<QKeySequence>& keys);

private:
    QWidget& fWindow;
    CommandGuard& fGuard;
    std::vector<Command> fCommands;
};
