// The list of every key of the window and what it does (F1), from the command registry.
#pragma once

#include <QDialog>

class CommandRegistry;

class KeyListDialog : public QDialog {
    Q_OBJECT

public:
    KeyListDialog(const CommandRegistry& commands, QWidget* parent);
};
