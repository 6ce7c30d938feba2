/*
 * Registers two commands that open dialogs over the command registry, one to read the keys and one
 * to pick a command. As these two are in the registry themselves, both dialogs list them too.
 */
#include "ui/commands/CommandsController.h"

#include "ui/commands/CommandPalette.h"
#include "ui/commands/KeyListDialog.h"
#include "ui/window/WindowServices.h"

#include <QCoreApplication>

using namespace Qt::Literals::StringLiterals;

CommandsController::CommandsController(WindowServices& services)
    : fServices(services)
{
    services.commands.Add({QCoreApplication::translate("CommandsController", "Список клавиш"),
                           {QKeySequence(Qt::Key_F1)},
                           [this] { ShowKeys(); }});
    services.commands.Add({QCoreApplication::translate("CommandsController", "Найти команду"),
                           {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P)},
                           [this] { FindCommand(); }});
}

void CommandsController::ShowKeys()
{
    KeyListDialog dialog(fServices.commands, &fServices.window);
    dialog.exec();
}

void CommandsController::FindCommand()
{
    CommandPalette palette(fServices.commands, &fServices.window);
    // The command runs after exec has returned, so the palette is already closed when the command
    // opens a window of its own.
    if (palette.exec() == QDialog::Accepted && palette.Chosen())
        fServices.commands.Run(*palette.Chosen());
}
