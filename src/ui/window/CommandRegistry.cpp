/*
 * Turns each command into shortcuts and tooltip lines, then stores it. A key press and a direct
 * call meet in Run, which picks the guard's entry by whether the command walks the tree.
 */
#include "ui/window/CommandRegistry.h"

#include "ui/window/CommandGuard.h"

#include <QShortcut>
#include <QStringList>
#include <QWidget>

using namespace Qt::Literals::StringLiterals;

CommandRegistry::CommandRegistry(QWidget& window, CommandGuard& guard)
    : fWindow(window)
    , fGuard(guard)
{
}

void CommandRegistry::Add(Command command)
{
    // The command is stored only at the end, so size() is already its index here: 0 for the first
    // one added.
    for (const QKeySequence& keys : command.keys) {
        auto* shortcut = command.onlyIn ? new QShortcut(keys, command.onlyIn, nullptr, nullptr, Qt::WidgetShortcut)
                                        : new QShortcut(keys, &fWindow);
        // The command is found again by its place: the vector may move as it grows.
        connect(shortcut, &QShortcut::activated, this, [this, index = fCommands.size()] { Run(fCommands[index]); });
    }
    if (!command.keys.isEmpty()) {
        const QString line = command.name + u": "_s + KeysText(command.keys);
        for (QWidget* control : command.shownOn) {
            const QString tip = control->toolTip();
            // A control that stands for several commands collects one line for each, below the tip
            // it had.
            control->setToolTip(tip.isEmpty() ? line : tip + u'\n' + line);
        }
    }
    fCommands.push_back(std::move(command));
}

void CommandRegistry::Run(const Command& command)
{
    if (command.walksTree)
        fGuard.RunExclusive(command.run);
    else
        fGuard.Run(command.run);
}

QString CommandRegistry::KeysText(const QList<QKeySequence>& keys)
{
    QStringList texts;
    // PortableText spells the keys the same on every platform.
    for (const QKeySequence& key : keys)
        texts << key.toString(QKeySequence::PortableText);
    return texts.join(u", "_s);
}
