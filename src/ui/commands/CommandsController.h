// The window's commands for a user who does not know them yet: F1 lists every key, Ctrl+Shift+P
// finds a command by its name and runs it.
#pragma once

#include <QObject>

struct WindowServices;

class CommandsController : public QObject {
    Q_OBJECT

public:
    explicit CommandsController(WindowServices& services);

private:
    void ShowKeys();
    void FindCommand();

    WindowServices& fServices;
};
