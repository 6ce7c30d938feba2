// The search of the commands (Ctrl+Shift+P): every command of the registry with its keys; typing
// keeps those whose name holds every word typed, Enter or a double click picks one.
#pragma once

#include <QDialog>

class CommandRegistry;
class QLineEdit;
class QListWidget;
struct Command;

class CommandPalette : public QDialog {
    Q_OBJECT

public:
    CommandPalette(const CommandRegistry& commands, QWidget* parent);

    // The command picked, once the palette was accepted; nullptr otherwise.
    const Command* Chosen() const { return fChosen; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Filter(const QString& typed);
    void Choose();

    const CommandRegistry& fCommands;
    QLineEdit* edtCommand;
    QListWidget* lstCommands;
    const Command* fChosen = nullptr;
};
