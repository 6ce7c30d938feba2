/*
 * Fills a two-column, read-only table from the command registry, keys on the left and names on the
 * right. The rows are made once, in the constructor, so the dialog shows the registry as it was
 * when opened.
 */
#include "ui/commands/KeyListDialog.h"

#include "ui/window/CommandRegistry.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

KeyListDialog::KeyListDialog(const CommandRegistry& commands, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(u"dlgKeys"_s);
    setWindowTitle(QCoreApplication::translate("KeyListDialog", "Клавиши"));
    auto* table = new QTableWidget(this);
    table->setObjectName(u"tblKeys"_s);
    table->setAccessibleName(QCoreApplication::translate("KeyListDialog", "Клавиши"));
    table->setColumnCount(2);
    table->setHorizontalHeaderLabels({QCoreApplication::translate("KeyListDialog", "Клавиши"),
                                      QCoreApplication::translate("KeyListDialog", "Команда")});
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setWordWrap(false);
    for (const Command& command : commands.All()) {
        // Commands without a key are left out here; the command palette is where they can be
        // found.
        if (command.keys.isEmpty())
            continue;
        // The row count before the insertion is the index of the new last row, which keeps the
        // registry's order.
        const int row = table->rowCount();
        table->insertRow(row);
        table->setItem(row, 0, new QTableWidgetItem(CommandRegistry::KeysText(command.keys)));
        table->setItem(row, 1, new QTableWidgetItem(command.name));
    }
    // Done after the rows are in, as the widths are measured from the contents; the last column
    // then takes the space left over.
    table->resizeColumnsToContents();
    table->horizontalHeader()->setStretchLastSection(true);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // The Close button has the reject role, so it arrives as rejected and not as accepted.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(table);
    layout->addWidget(buttons);
    resize(520, 480);
}
