/*
 * Lists the registry's commands and narrows the list as the user types. A row carries its
 * command's index in the registry, and both Filter and Choose go back to the registry through it,
 * so the registry must not change while the palette is open. Keyboard focus can stay in the text
 * field, because eventFilter hands the keys that move through the list over to it. The palette
 * runs nothing itself: Choose notes the command and accepts, and the caller asks Chosen().
 */
#include "ui/commands/CommandPalette.h"

#include "ui/window/CommandRegistry.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

// The index of the command in the registry, kept with its row.
constexpr int kCommandRole = Qt::UserRole;

} // namespace

CommandPalette::CommandPalette(const CommandRegistry& commands, QWidget* parent)
    : QDialog(parent)
    , fCommands(commands)
{
    setObjectName(u"dlgCommands"_s);
    setWindowTitle(QCoreApplication::translate("CommandPalette", "Команды"));
    edtCommand = new QLineEdit(this);
    edtCommand->setObjectName(u"edtCommand"_s);
    edtCommand->setPlaceholderText(QCoreApplication::translate("CommandPalette", "Название команды"));
    edtCommand->setAccessibleName(QCoreApplication::translate("CommandPalette", "Название команды"));
    lstCommands = new QListWidget(this);
    lstCommands->setObjectName(u"lstCommands"_s);
    lstCommands->setAccessibleName(QCoreApplication::translate("CommandPalette", "Команды"));
    const std::vector<Command>& all = commands.All();
    for (size_t index = 0; index < all.size(); ++index) {
        const Command& command = all[index];
        const QString keys = CommandRegistry::KeysText(command.keys);
        auto* row = new QListWidgetItem(keys.isEmpty() ? command.name : command.name + u"    "_s + keys, lstCommands);
        row->setData(kCommandRole, qulonglong(index));
    }
    // With a row current from the start, Enter picks the first command before anything is typed.
    lstCommands->setCurrentRow(0);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(edtCommand);
    layout->addWidget(lstCommands);
    resize(480, 360);

    connect(edtCommand, &QLineEdit::textChanged, this, &CommandPalette::Filter);
    connect(edtCommand, &QLineEdit::returnPressed, this, &CommandPalette::Choose);
    connect(lstCommands, &QListWidget::itemActivated, this, &CommandPalette::Choose);
    // The arrows move through the list while the typing stays in the field.
    edtCommand->installEventFilter(this);
}

bool CommandPalette::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == edtCommand && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown) {
            QCoreApplication::sendEvent(lstCommands, event);
            // True stops the event here, so the field does not handle the same key as well.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void CommandPalette::Filter(const QString& typed)
{
    // Words match in any order and anywhere in the text: "кла спи" finds "Список клавиш". An empty
    // field gives no words, and all_of over none is true, so all rows come back.
    const QStringList words = typed.split(u' ', Qt::SkipEmptyParts);
    QListWidgetItem* first = nullptr;
    for (int row = 0; row < lstCommands->count(); ++row) {
        QListWidgetItem* item = lstCommands->item(row);
        const Command& command = fCommands.All()[item->data(kCommandRole).toULongLong()];
        // The keys are searched along with the name, so a command can also be found by its
        // shortcut.
        const QString text = command.name + u' ' + CommandRegistry::KeysText(command.keys);
        const bool shown = std::ranges::all_of(words, [&](const QString& word) {
            return text.contains(word, Qt::CaseInsensitive);
        });
        item->setHidden(!shown);
        if (shown && !first)
            first = item;
    }
    // The first match becomes current, ready for Enter. With no match this is null, which leaves
    // no current row.
    lstCommands->setCurrentItem(first);
}

void CommandPalette::Choose()
{
    const QListWidgetItem* item = lstCommands->currentItem();
    // Enter with nothing matching leaves the palette open and the typed text as it is.
    if (!item || item->isHidden())
        return;
    // The pointer leads into the registry's own list; adding a command could move that list and
    // leave it dangling.
    fChosen = &fCommands.All()[item->data(kCommandRole).toULongLong()];
    accept();
}
